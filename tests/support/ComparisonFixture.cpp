/*
 * Gives comparison-window tests one running program, its main-window driver and the open
 * comparison window, with EndProgram taking them down in reverse order.
 */
#include "support/ComparisonFixture.h"

#include <QAbstractButton>
#include <QtTest>

#include "render/Mapping.h"
#include "ui/compare/PorownanieForm.h"

namespace testing_support {

void ComparisonFixture::StartProgram(const std::string& folder) {
    // hooks_ and form_ point into program_, so they are valid only until EndProgram resets it.
    program_ = std::make_unique<ProgramOnCatalogue>(folder);
    hooks_ = &program_->hooks;
    form_ = program_->windows.main.get();
    main_ = std::make_unique<MainWindowDriver>(*form_);
    QVERIFY(main_->Show());
}

bool ComparisonFixture::OpenComparison() {
    compare_ = ComparisonDriver::Open(*main_);
    return compare_ != nullptr;
}

void ComparisonFixture::EndProgram() {
    // The drivers go before the program whose window they refer to; the last check requires the
    // global comparison form to be gone with the program.
    compare_ = nullptr;
    main_.reset();
    program_.reset();
    hooks_ = nullptr;
    form_ = nullptr;
    QVERIFY(!PorownanieForm);
}

void ComparisonFixture::Pick(int strip, const QString& name) {
    // compare_ must have been set by a successful OpenComparison, here and in AddStrips, since it
    // is dereferenced.
    QVERIFY2(ComparisonDriver(*compare_).PickName(strip, name), qPrintable(name));
}

void ComparisonFixture::Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void ComparisonFixture::AddStrips(int count) { ComparisonDriver(*compare_).AddStrips(count); }

int StripRow(const TPorownanieForm& compare, int strip) {
    const render::TBand band = compare.Layout().StripBand(strip);
    // Integer midpoint: a band from 40 to 61 gives row 50.
    return (band.Top + band.Bottom) / 2;
}

int VisibleColumn(double nanometres) {
    // A default-constructed view serves both arguments, so the column does not depend on any
    // window's current view.
    return render::LineColumn(render::TAxisView{}, render::PxPerUnit(render::TAxisView{}),
                              nanometres);
}

void PointAt(QWidget* picture, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
}

}  // namespace testing_support
