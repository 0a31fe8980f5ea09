#pragma once

#include <string>

#include "toolkit/Form.h"

namespace Tavrik {

class Button;
class Font;
class Label;
class TextBox;

// A window for reading a long text: a heading, the text in a read-only box
// that the keyboard moves through (arrows, Page Down, Ctrl+End) and a screen
// reader reads whole (named by the heading before it), and "Chiudi". It is
// owned by another form and modeless: the owner goes on working meanwhile.
// Esc, "Chiudi" and the close box close it; the owner gets the activation,
// and with it its focus, back.
class FormText : public Form {
public:
    explicit FormText(Form* owner);
    ~FormText() override;

    // Made over the owner, inside the work area of the owner's monitor, at
    // the owner's scale.
    void Create() override;
    LRESULT OnControlColor(HDC dc) override;

    virtual void InitializeLayout();
    virtual bool OnCharTyped(int character);
    virtual void OnButtonClick(GUIElement* element);

    // Makes the window the first time, with the focus in the text; later
    // brings it to the front, the focus back where it was in it. A closed
    // window is not made again: its owner makes a new form.
    void Open();
    // The window exists and has not been closed.
    bool IsOpen() const;

    Form* owner;
    Font* headingFont;
    Label* headingLabel;
    TextBox* textBox;
    Button* closeButton;
    // The heading above the text, and the text, lines ended by CR LF.
    std::wstring heading;
    std::wstring body;

private:
    // Centred over the owner, then moved as little as it takes into the work
    // area of the owner's monitor.
    void PlaceOverOwner();
};

// A UTF-8 text resource (RCDATA) of the module, as UTF-16; empty when the
// module has none of that id.
std::wstring TextResource(HINSTANCE module, int resourceId);

} // namespace Tavrik
