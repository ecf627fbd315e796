#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TExeVersion;

namespace platform {
class ShadowLabel;
class UrlLabel;
}  // namespace platform

// The About window: the title picture, the build and a way to write to the author. Borderless,
// fixed in size and centred on the screen; OK or Enter closes it, Esc does not.
class TOProgramie : public QDialog {
    Q_OBJECT

public:
    // The author's address, shown by the link and used in its "mailto:" target.
    static constexpr const char* AuthorAddress = "tarnevik@example.org";

    explicit TOProgramie(QWidget* parent = nullptr);
    ~TOProgramie() override;

    QLabel* Image1 = nullptr;
    platform::ShadowLabel* ProLabel1 = nullptr;
    platform::UrlLabel* ProUrlLabel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TExeVersion* ExeVersion1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BitBtn1Click();
};

extern TOProgramie* OProgramie;
