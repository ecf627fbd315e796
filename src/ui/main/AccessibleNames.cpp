/*
 * Gives assistive tools names and descriptions for main-window controls that no caption names.
 * Each control in a group gets the group box's title as its description.
 */
#include "ui/main/AccessibleNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/RepeatButton.h"
#include "platform/widgets/UpDown.h"
#include "ui/main/GlownaFormaUi.h"

void NameMainWindowControls(const TGlownaFormaUi& form) {
    // The two controls whose hint has only a long part: the Start picture and the emblem.
    form.BitBtn1->setAccessibleName(QStringLiteral("Start"));
    form.AnimatedImage1->setAccessibleName(QString::fromUtf8("Widmo tęczowe"));

    // The five stage boxes share their group's title as the description.
    const QString stages = form.GroupBox1->title();
    for (QCheckBox* box :
         {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.CheckBox5}) {
        box->setAccessibleDescription(stages);
    }

    const QString choice = form.GroupBox2->title();
    const struct {
        QWidget* control;
        QLabel* label;
        const char* name;
    } selectors[] = {
        {form.ComboBox1, form.Label1, "Nazwa pierwiastka"},
        {form.ComboBox2, form.Label3, "Symbol pierwiastka"},
        {form.Edit1, form.Label2, "Liczba atomowa"},
        {form.UpDown1, nullptr, "Liczba atomowa"},
    };
    // The Edit and the UpDown get the same name because both set the atomic number. The UpDown has
    // no label.
    for (const auto& selector : selectors) {
        selector.control->setAccessibleName(QString::fromUtf8(selector.name));
        selector.control->setAccessibleDescription(choice);
        // The label's mnemonic moves focus to its control.
        if (selector.label) selector.label->setBuddy(selector.control);
    }

    form.RxLabel1->setAccessibleDescription(form.GroupBox3->title());
    form.Image2->setAccessibleName(QStringLiteral("Tarnevik 1.0"));
    form.Image1->setAccessibleName(QString::fromUtf8("Jasność"));
    form.StatusLine->setAccessibleName(QStringLiteral("Pasek stanu"));
}
