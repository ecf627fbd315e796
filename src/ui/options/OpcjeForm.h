#pragma once

#include <QDialog>

// The options dialog: its controls are the program's six settings.
class TOpcjeForm : public QDialog {
    Q_OBJECT

public:
    explicit TOpcjeForm(QWidget* parent = nullptr);
    ~TOpcjeForm() override;
};

extern TOpcjeForm* OpcjeForm;
