#pragma once
// A text label. The string is UTF-8; the renderer lays it out with the UI font inside
// the widget's rectangle (wrapping at its width when wordWrap is set).

#include <string>

#include "platform/ui/graphic.h"

namespace rb::ui {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
    RB_CLASS(Text)
  public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    int fontSize = 24;  // in canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wordWrap = true;
    bool bold = false;
};

}  // namespace rb::ui
