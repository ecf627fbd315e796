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
    // The address the program is built with (TARNEVIK_CONTACT): empty while the program has no
    // contact, and then the window shows no link rather than an address nobody reads.
    static QString BuiltInAddress();

    explicit TOProgramie(QWidget* parent = nullptr);
    ~TOProgramie() override;

    // The author's address, shown by the link and used in its "mailto:" target; empty hides the
    // link.
    void SetAuthorAddress(const QString& address);
    QString AuthorAddress() const { return authorAddress_; }

    // Centred on the screen of the window that opens it, before it is shown.
    void setVisible(bool visible) override;

    QLabel* Image1 = nullptr;
    platform::ShadowLabel* ProLabel1 = nullptr;
    platform::UrlLabel* ProUrlLabel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TExeVersion* ExeVersion1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BitBtn1Click();
    // No mail program took the link: the address goes to the clipboard and a box says so.
    void MailProgramMissing();

    QString authorAddress_;
};

extern TOProgramie* OProgramie;
