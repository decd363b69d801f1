/*
 * Builds widgets as small object trees. CreateUiObject adds an object with its UiRect,
 * StretchedChild lays a part over its parent, and the widget creators add components and store the
 * references between them. CreateCanvas differs in starting from a root object. Every public
 * creator holds a WireFirst until it returns, because components such as Slider and Toggle use
 * those references in OnActivate.
 */
#include "platform/ui/ui_factory.h"

#include <optional>

#include "platform/core/engine.h"

namespace rb::ui {

namespace {
// Holds back OnCreate / OnActivate until the widget's parts are wired, also when a
// widget is made outside a scene build.
struct WireFirst {
    std::optional<Engine::Batch> batch;
    WireFirst() {
        // Without a current engine the batch stays empty and nothing is held back.
        if (Engine* e = Engine::Current()) batch.emplace(*e);
    }
};

UiRect* RectOf(GameObject& o) {
    return o.GetComponent<UiRect>();
}

UiRect* StretchedChild(GameObject& parent, std::string name, float inset = 0) {
    GameObject* o = CreateUiObject(parent, std::move(name));
    UiRect* r = RectOf(*o);
    // Replaces the centred 100x100 default from CreateUiObject; an inset of 6 gives a sizeDelta of
    // -12 on both axes.
    r->Stretch(inset);
    return r;
}
}  // namespace

GameObject* CreateUiObject(GameObject& parent, std::string name, Vec2 size) {
    WireFirst wire;
    GameObject* o = parent.scene().CreateObject(std::move(name), &parent);
    // The anchors stay at the parent's centre point, so sizeDelta is the object's actual size
    // here.
    o->AddComponent<UiRect>()->sizeDelta = size;
    return o;
}

GameObject* CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    WireFirst wire;
    GameObject* o = scene.CreateObject(std::move(name));
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

Image* CreatePanel(GameObject& parent, std::string name, Color color) {
    WireFirst wire;
    UiRect* r = StretchedChild(parent, std::move(name));
    Image* image = r->gameObject().AddComponent<Image>();
    image->color = color;
    return image;
}

Image* CreateImage(GameObject& parent, std::string name, Vec2 size, Color color) {
    WireFirst wire;
    Image* image = CreateUiObject(parent, std::move(name), size)->AddComponent<Image>();
    image->color = color;
    return image;
}

RawImage* CreateRawImage(GameObject& parent, std::string name, Vec2 size) {
    WireFirst wire;
    return CreateUiObject(parent, std::move(name), size)->AddComponent<RawImage>();
}

Text* CreateText(GameObject& parent, std::string name, std::string text, Vec2 size) {
    WireFirst wire;
    Text* t = CreateUiObject(parent, std::move(name), size)->AddComponent<Text>();
    t->text = std::move(text);
    return t;
}

Button* CreateButton(GameObject& parent, std::string name, std::string label, Vec2 size) {
    WireFirst wire;
    GameObject* o = CreateUiObject(parent, std::move(name), size);
    Image* background = o->AddComponent<Image>();
    Button* button = o->AddComponent<Button>();
    // The background sits on the button's own object, while the label is a child stretched over
    // it.
    button->targetGraphic = background;
    Text* text = StretchedChild(*o, "Text")->gameObject().AddComponent<Text>();
    text->text = std::move(label);
    return button;
}

Slider* CreateSlider(GameObject& parent, std::string name, Vec2 size) {
    WireFirst wire;
    GameObject* o = CreateUiObject(parent, std::move(name), size);
    Image* background = StretchedChild(*o, "Background")->gameObject().AddComponent<Image>();
    background->color = {0.8f, 0.8f, 0.8f, 1};
    // The slider's own object gets no graphic, so a press on the bare track needs this child to
    // hit.
    background->raycastTarget = true;

    GameObject& fillArea = StretchedChild(*o, "Fill Area")->gameObject();
    // Fill and handle each get their own area as parent, since the slider expresses the value as
    // anchors, which are fractions of that parent.
    UiRect* fill = StretchedChild(fillArea, "Fill");
    fill->gameObject().AddComponent<Image>()->color = {0.3f, 0.6f, 1.0f, 1};

    GameObject& handleArea = StretchedChild(*o, "Handle Slide Area")->gameObject();
    UiRect* handle = StretchedChild(handleArea, "Handle");
    // With both x anchors at the value, the anchored region has no width and sizeDelta.x is the
    // whole handle width: 20 units for the default 160x20 slider.
    handle->sizeDelta = {size.y, 0};  // as wide as the slider is tall
    Image* handleImage = handle->gameObject().AddComponent<Image>();

    Slider* slider = o->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
    return slider;
}

Toggle* CreateToggle(GameObject& parent, std::string name, std::string label, Vec2 size) {
    WireFirst wire;
    GameObject* o = CreateUiObject(parent, std::move(name), size);
    GameObject* box = CreateUiObject(*o, "Background", {size.y, size.y});
    UiRect* boxRect = RectOf(*box);
    // Anchor and pivot are both at the middle of the left edge, so the square box sits flush left
    // and vertically centred.
    boxRect->SetAnchor({0, 0.5f});
    boxRect->pivot = {0, 0.5f};
    Image* background = box->AddComponent<Image>();
    // At height 20 the inset is 4 on every side, leaving a 12x12 mark in the 20x20 box.
    UiRect* check = StretchedChild(*box, "Checkmark", size.y * 0.2f);
    Image* checkImage = check->gameObject().AddComponent<Image>();
    checkImage->color = {0.2f, 0.2f, 0.2f, 1};

    UiRect* labelRect = StretchedChild(*o, "Label");
    // Shift and shrink work together to keep the right edge in place. For 160x20 the width is 160
    // - 30 = 130 and the centre moves right by 15, so the label spans 30 to 160, 10 units clear of
    // the box.
    labelRect->anchoredPosition = {size.y * 0.75f, 0};
    labelRect->sizeDelta = {-size.y * 1.5f, 0};
    Text* text = labelRect->gameObject().AddComponent<Text>();
    text->text = std::move(label);
    text->alignment = TextAlignment::MiddleLeft;

    Toggle* toggle = o->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    // A new toggle is off, so its activation disables this mark until the state changes.
    toggle->graphic = checkImage;
    return toggle;
}

InputField* CreateInputField(GameObject& parent, std::string name, std::string placeholder,
                             Vec2 size) {
    WireFirst wire;
    GameObject* o = CreateUiObject(parent, std::move(name), size);
    Image* background = o->AddComponent<Image>();
    // Placeholder and text share the same inset, so the typed text starts where the hint did;
    // 160x30 leaves 148x18 for both.
    Text* hint = StretchedChild(*o, "Placeholder", 6)->gameObject().AddComponent<Text>();
    hint->text = std::move(placeholder);
    hint->color = {0.2f, 0.2f, 0.2f, 0.5f};
    hint->alignment = TextAlignment::MiddleLeft;
    Text* text = StretchedChild(*o, "Text", 6)->gameObject().AddComponent<Text>();
    text->alignment = TextAlignment::MiddleLeft;

    InputField* field = o->AddComponent<InputField>();
    field->targetGraphic = background;
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

}  // namespace rb::ui
