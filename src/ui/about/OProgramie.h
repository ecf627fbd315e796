#pragma once

#include <QDialog>

// The About window: the title picture, the build and a way to write to the author.
class TOProgramie : public QDialog {
    Q_OBJECT

public:
    explicit TOProgramie(QWidget* parent = nullptr);
    ~TOProgramie() override;
};

extern TOProgramie* OProgramie;
