// Panels that host child elements, and custom-drawn text cells.
#pragma once

#include "toolkit/GUIElement.h"

#include <string>

namespace Tavrik {

class Font;

class PanelChildren : public Child {
public:
    explicit PanelChildren(GUIElement* parentElement);
    ~PanelChildren() override;

    void Create() override;
    // Colours of a child control: the brush stays valid until the next call.
    LRESULT OnControlColor(HDC dc) override;
    void SetScrollRange(int minimum, int maximum);

    std::string panelTag;
    bool border;
    bool flat;
    bool verticalScroll;
    bool horizontalScroll;
    int scrollMin;
    int scrollMax;
    // A tab stop: Tab reaches the panel, or the first control it holds.
    bool tabStop;
    HBRUSH controlBrush;
    COLORREF controlTextColor;
    COLORREF controlBackColor;
    bool floating;

private:
    std::wstring className;
};

class CellControl : public PanelChildren {
public:
    explicit CellControl(GUIElement* parentElement);
    ~CellControl() override;

    // Store the text and repaint the cell at once.
    void SetText(const std::wstring& value) override;
    void SetText(const std::string& value) override;
    void OnPaint() override;
    // A line of text: static text named by its text, or as its owner says.
    bool OnDescribe(AccessibleDescription& description) override;

    HBITMAP image;
    int imageAlign;
    int imageWidth;
    int imageHeight;
    bool marker;
    bool bold;
    bool underline;
    bool italic;
    std::string faceName;
    int fontSize;
    int textAlign;
    COLORREF textColor;

private:
    // The font of the cell's own settings, made on the first paint that needs
    // it and again only when the settings change.
    Font* OwnFont();

    Font* ownFont;
};

} // namespace Tavrik
