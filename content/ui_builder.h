#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Scene;
class ScrollList;
class Text;
class Transform;
}  // namespace engine

// Small helpers that build screen elements with their authored values, so the
// scene builders read as a list of what is on screen.
namespace ui_builder {

// The colours the game's screens share.
namespace palette {
inline constexpr engine::Color PANEL{0.09f, 0.11f, 0.2f,
                                     1};  // opaque: nothing of the level shows through a panel
inline constexpr engine::Color GREEN{0.22f, 0.75f, 0.35f, 1};
inline constexpr engine::Color ORANGE{0.96f, 0.55f, 0.16f, 1};
inline constexpr engine::Color GOLD{1.0f, 0.84f, 0.25f, 1};
inline constexpr engine::Color SOFT{0.86f, 0.88f, 0.94f, 1};  // body text on a panel
}  // namespace palette

// A screen-space canvas at the game's reference resolution (portrait phone).
engine::Canvas& CreateCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);

// An element anchored at one point of its parent (anchor = pivot), e.g. (0.5, 1) top centre.
engine::RectTransform& Element(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);
// An element stretched over its parent.
engine::RectTransform& Stretched(engine::Transform& parent, const std::string& name);

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color, const std::string& sprite = "");
// A text in the player's language: its authored text is the translation key
// (a text that is no key, such as a number, shows as it is).
engine::Text& AddText(engine::RectTransform& rect, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::White());
// A text shown as written, never translated (names, figures code writes).
engine::Text& AddPlainText(engine::RectTransform& rect, const std::string& text, float fontSize,
                           engine::Color color = engine::Color::White());
engine::CanvasGroup& AddCanvasGroup(engine::RectTransform& rect, float alpha = 1);
// A button with a tinted background image and a centred label.
engine::Button& AddButton(engine::RectTransform& rect, const std::string& label, engine::Color color,
                          std::function<void()> onClick, const std::string& sprite = "button");

// A one-line text field: a light box with the typed text from the left, a grey
// placeholder while it is empty, and a caret while it is edited.
engine::InputField& AddInputField(engine::RectTransform& rect, const std::string& placeholder, float fontSize,
                                  int characterLimit);

// The diamond balance's pill: a diamond and the number, at `position` from the
// parent's top right corner. Returns the number's text.
engine::Text& AddDiamondCounter(engine::Transform& parent, engine::Vector2 position);

// Lays out the children of `content` in a strip inside `view` (a list that
// scrolls when they do not fit).
engine::ScrollList& AddStrip(engine::RectTransform& view, engine::RectTransform& content, bool vertical,
                             float spacing, float padding);

// The texture id of a generated sprite by name ("button", "panel", ...); 0 (white) when missing.
uint32_t Sprite(const std::string& name);

}  // namespace ui_builder
