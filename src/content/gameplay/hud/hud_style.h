#pragma once
// The HUD's controls and read-outs in one style: pictures from the HUD atlas on
// see-through plates, a press that sinks the control, a pale disabled look.

#include <string>

#include "content/gameplay/hud/hud_atlas.h"
#include "content/ui/ui_builder.h"

namespace rb {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace hud {

// A control showing `icon`; its caption label "Text" is empty unless the control
// reads something out (bind its clicks with Bind()).
ui::Button* IconButton(GameObject& parent, std::string name, Icon icon, const Place& place);
// A picture from the atlas that no pointer hits.
ui::Image* IconImage(GameObject& parent, std::string name, Icon icon, const Place& place,
                     const Color& color = palette::White);
// A read-out strip: the atlas's rounded dark panel.
GameObject* ReadoutPanel(GameObject& parent, std::string name, const Place& place);
// White text with the HUD's weight, not a pointer target.
ui::Text* ReadoutText(GameObject& parent, std::string name, std::string text, int size,
                      const Place& place, const Color& color = palette::White);

}  // namespace hud
}  // namespace rb
