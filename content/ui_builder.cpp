/*
 * Builds screen elements from engine UI components with the game's shared look. Element and
 * Stretched make a child with its placement, and the Add functions put images, texts and controls
 * on such a rectangle. The larger helpers are made of the smaller ones: a button is an image plus
 * a stretched label, and an input field adds a placeholder, typed text and a caret. The references
 * returned are to components owned by their game objects, so callers can go on adjusting them.
 */
#include "content/ui_builder.h"

#include "engine/core/world.h"
#include "engine/graphics/texture_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "publisher/i18n_element.h"

namespace ui_builder {

// The rectangle goes on before the canvas. A higher sortOrder is meant for what lies on top: the
// ad overlay passes 1000, against the default of 0.
engine::Canvas& CreateCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    engine::GameObject& go = scene.CreateObject(name);
    go.AddComponent<engine::RectTransform>();
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = sortOrder;
    return canvas;
}

engine::RectTransform& Element(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& go = engine::CreateGameObject(name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    // Since the anchor is also the pivot, position is the offset between matching points of parent
    // and element. Anchor (1, 1) with position (-40, -40) sets the element's top right corner 40
    // units in from the parent's.
    rect.SetAnchorPoint(anchor, position, size);
    return rect;
}

engine::RectTransform& Stretched(engine::Transform& parent, const std::string& name) {
    engine::GameObject& go = engine::CreateGameObject(name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetStretch();
    return rect;
}

uint32_t Sprite(const std::string& name) {
    // The generated sprites are loaded by file name at start-up; a missing one draws plain.
    return name.empty() ? 0 : engine::TextureRegistry::FindByName(name);
}

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color, const std::string& sprite) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    // With no name the image is left without a sprite and draws as a plain coloured rectangle.
    if (!sprite.empty()) image.SetSprite(Sprite(sprite));
    return image;
}

engine::Text& AddPlainText(engine::RectTransform& rect, const std::string& text, float fontSize,
                           engine::Color color) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.SetColor(color);
    // Text takes no presses, so a label lying over a button does not keep them from the button.
    label.raycastTarget = false;
    // Light text over a light sky or cloud still reads with a soft shadow.
    label.shadowColor = engine::Color{0.05f, 0.08f, 0.2f, 0.45f};
    label.shadowOffset = {3, -4};
    return label;
}

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, float fontSize,
                      engine::Color color) {
    auto& label = AddPlainText(rect, text, fontSize, color);
    // Added after the text is set, so that the translation key is already in place. Text that code
    // rewrites with figures should come from AddPlainText instead.
    rect.gameObject().AddComponent<I18nElement>();
    return label;
}

engine::CanvasGroup& AddCanvasGroup(engine::RectTransform& rect, float alpha) {
    auto& group = rect.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(alpha);
    return group;
}

engine::Button& AddButton(engine::RectTransform& rect, const std::string& label, engine::Color color,
                          std::function<void()> onClick, const std::string& sprite) {
    auto& image = AddImage(rect, color, sprite);
    // These two sprites are drawn sliced, so their corners keep their shape when the button is
    // stretched; others, such as "circle", are scaled whole.
    if (sprite == "button" || sprite == "panel") image.type = engine::Image::Type::Sliced;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &image;
    // An empty function is not registered, because calling one would throw.
    if (onClick) button.onClick.Add(std::move(onClick), &button);
    // An empty label creates no child at all, which leaves the button free for an icon of the
    // caller's.
    if (!label.empty()) {
        auto& textRect = Stretched(rect.transform(), "Label");
        AddText(textRect, label, 56, engine::Color::White());
    }
    return button;
}

// The anchor is the parent's top right corner, so a negative x in position moves the pill inwards.
// The count starts as "0" and changes only when the caller writes to the returned text.
engine::Text& AddDiamondCounter(engine::Transform& parent, engine::Vector2 position) {
    auto& pill = Element(parent, "DiamondCounter", {1, 1}, position, {270, 100});
    AddImage(pill, engine::Color(0.06f, 0.08f, 0.18f, 0.55f), "button").type = engine::Image::Type::Sliced;
    auto& icon = Element(pill.transform(), "Diamond", {0, 0.5f}, {14, 0}, {84, 84});
    // The diamond ignores presses, leaving them to the pill behind it.
    AddImage(icon, engine::Color::White(), "diamond").raycastTarget = false;
    // The box spans 88 to 248 of the pill's 270 units. Its text is aligned right, so a longer
    // number grows left towards the diamond, which ends at 98.
    auto& count = Element(pill.transform(), "Count", {1, 0.5f}, {-22, 2}, {160, 90});
    engine::Text& text = AddPlainText(count, "0", 60);
    text.alignment = engine::TextAnchor::MiddleRight;
    return text;
}

// Only connects two rectangles the caller has already made; the list component goes on view, and
// content is just referred to. The one padding value is used at both ends.
engine::ScrollList& AddStrip(engine::RectTransform& view, engine::RectTransform& content, bool vertical,
                             float spacing, float padding) {
    auto& list = view.gameObject().AddComponent<engine::ScrollList>();
    list.viewport = &view;
    list.content = &content;
    list.vertical = vertical;
    list.spacing = spacing;
    list.paddingStart = padding;
    list.paddingEnd = padding;
    return list;
}

}  // namespace ui_builder

namespace ui_builder {

// Expects a rectangle without an image, since the box is added to it here. The children made below
// are handed to the field by pointer, so they must not be removed while it is in use.
engine::InputField& AddInputField(engine::RectTransform& rect, const std::string& placeholder, float fontSize,
                                  int characterLimit) {
    auto& box = AddImage(rect, engine::Color{0.96f, 0.96f, 0.94f, 1}, "button");
    box.type = engine::Image::Type::Sliced;
    auto& field = rect.gameObject().AddComponent<engine::InputField>();
    field.targetGraphic = &box;
    field.characterLimit = characterLimit;
    field.colors.highlightedColor = engine::Color{1, 1, 0.9f, 1};

    auto& shown = Stretched(rect.transform(), "Placeholder");
    // Replaces the full stretch with one inset by 28 units on the left and right: a field 400 wide
    // leaves 344 for text. The typed text uses the same inset, so both start at the same place.
    shown.SetStretch({28, 0}, {-28, 0});
    auto& hint = AddText(shown, placeholder, fontSize, engine::Color{0.55f, 0.55f, 0.58f, 1});
    hint.alignment = engine::TextAnchor::MiddleLeft;
    hint.wrap = false;
    field.placeholder = &hint;

    auto& typed = Stretched(rect.transform(), "Text");
    typed.SetStretch({28, 0}, {-28, 0});
    auto& label = AddText(typed, "", fontSize, engine::Color{0.12f, 0.12f, 0.16f, 1});
    label.alignment = engine::TextAnchor::MiddleLeft;
    // Wrapping is off to keep the entry on a single line.
    label.wrap = false;
    field.textComponent = &label;

    // A child of the typed text's rectangle, so its x is measured from where the text begins. It
    // stands a little taller than the font: size 40 gives a height of 46.
    auto& caret = Element(typed.transform(), "Caret", {0, 0.5f}, {0, 0}, {5, fontSize * 1.15f});
    AddImage(caret, engine::Color{0.12f, 0.12f, 0.16f, 1}).raycastTarget = false;
    // Hidden from the start, as a new field is not being edited.
    caret.gameObject().SetActive(false);
    field.caret = &caret;
    return field;
}

}  // namespace ui_builder
