#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// Up and down arrows attached to an edit box: each click moves the position by one within the
// range (no wrap-around) and writes it into the box; the Up and Down keys in the box do the same.
// The box's owner keeps the position in step with what is typed.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetAssociate(QLineEdit* edit);
    void SetRange(int min, int max);
    int Position() const { return position_; }
    void SetPosition(int position);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace platform
