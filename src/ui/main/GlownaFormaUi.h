#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class TSystemMenu;

namespace platform {
class AnimatedImage;
class DescriptionLabel;
class FlatButton;
class GradientCaption;
class LeverSwitch;
class RepeatButton;
class UpDown;
}  // namespace platform

namespace ui {
class TSpectrumView;
}  // namespace ui

// The main window's controls, as a form designer would list them: each with what it is for the
// person and the handler of TGlownaForma it runs (→). The window makes them and holds them; the
// window menu's commands and the names for assistive tools are given this struct, not the window.
struct TGlownaFormaUi {
    // --- Frame ---
    platform::GradientCaption* RxGradientCaption1 = nullptr;  // caption; × → close()
    TSystemMenu* SystemMenu = nullptr;    // the caption's window menu with the keyboard commands
    ui::TSpectrumView* Client = nullptr;  // client area: picture; pointer → FormMouseDown/Move/Up

    // --- Tool bar ---
    QFrame* SpeedBar = nullptr;                      // the raised tool bar along the top
    platform::FlatButton* RxSpeedButton1 = nullptr;  // "Spektrum widzialne" (pair) → BitBtn5Click
    platform::FlatButton* RxSpeedButton2 = nullptr;  // "Pełne spektrum" (pair) → BitBtn6Click
    platform::LeverSwitch* RxSwitch1 = nullptr;  // colours "Kolorowanie spektrum" → RxSwitch1On/Off
    platform::FlatButton* RxSpeedButton3 = nullptr;  // "Powiększ" → TNavigatedView::ZoomIn
    platform::FlatButton* RxSpeedButton4 = nullptr;  // "Zmniejsz" → TNavigatedView::ZoomOut
    QLabel* Image1 = nullptr;                        // the brightness picture over the slider
    QLabel* Label4 = nullptr;  // "Regulator jasności dostępny…", under the slider until it shows
    QSlider* TrackBar2 = nullptr;  // exposure "Natężenie widma" → CheckBox1Click
    platform::FlatButton* SpeedButton3 = nullptr;    // "Opcje" → OpcjeClick
    platform::FlatButton* SpeedButton2 = nullptr;    // "O programie" → HelpAbout
    platform::FlatButton* SpeedButton1 = nullptr;    // "Pomoc" → HelpContents
    platform::FlatButton* RxSpeedButton5 = nullptr;  // "Wyjście" → RxSpeedButton5Click

    // --- Bottom panel ---
    QFrame* Panel1 = nullptr;        // the raised panel under the picture; presses never select
    QGroupBox* GroupBox1 = nullptr;  // "Rysuj linie pierwiastka": the stages
    QCheckBox* CheckBox1 = nullptr;  // "niezjonizowanego" (stage I) → CheckBox1Click
    QCheckBox* CheckBox2 = nullptr;  // "zjonizowanego" (II) → CheckBox1Click
    QCheckBox* CheckBox3 = nullptr;  // "podwójnie zjonizowanego" (III) → CheckBox1Click
    QCheckBox* CheckBox4 = nullptr;  // "potrójnie zjonizowanego" (IV) → CheckBox1Click
    QCheckBox* CheckBox5 = nullptr;  // "poczwórnie zjonizowanego" (V) → CheckBox1Click
    platform::RepeatButton* ScLeftButton =
        nullptr;  // "W lewo", repeats → TNavigatedView::ScrollLeft
    platform::RepeatButton* ProSpeedButton1 = nullptr;  // "jednostki: …" → ProSpeedButton1Click
    platform::RepeatButton* Button1 = nullptr;          // "typ skali: …" → Button1Click
    platform::RepeatButton* BitBtn1 = nullptr;  // Start, over the two above → BitBtn1Click
    platform::RepeatButton* ScRightButton =
        nullptr;                          // "W prawo", repeats → TNavigatedView::ScrollRight
    QGroupBox* GroupBox2 = nullptr;       // "Wybór pierwiastka"
    QLabel* Label1 = nullptr;             // "Nazwa:"
    QComboBox* ComboBox1 = nullptr;       // element by Polish name → ComboBox1Change
    QLabel* Label3 = nullptr;             // "Symbol:"
    QComboBox* ComboBox2 = nullptr;       // element by symbol → ComboBox2Change
    QLabel* Label2 = nullptr;             // "Liczba atomowa:"
    QLineEdit* Edit1 = nullptr;           // atomic number 1..99 → Edit1Change
    platform::UpDown* UpDown1 = nullptr;  // the arrows of Edit1
    QGroupBox* GroupBox3 = nullptr;       // "Opis linii spektralnych"
    platform::DescriptionLabel* RxLabel1 = nullptr;     // the line under the pointer (inspector)
    QFrame* Bevel1 = nullptr;                           // the sunken frame round the logo
    QLabel* Image2 = nullptr;                           // the logo; the pointer stops the emblem
    platform::AnimatedImage* AnimatedImage1 = nullptr;  // emblem: click → TeczaClick (rainbow)

    // --- Status line ---
    QLabel* StatusLine = nullptr;  // hints, "OK.", the pointer's wavelength, errors
};
