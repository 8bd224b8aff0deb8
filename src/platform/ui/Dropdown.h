#pragma once
// One choice out of a list of options; the caption text shows the chosen
// one. The value is an index that always names an option (0 when there are
// none), and every change fires value-changed once.

#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Dropdown : public Selectable {
    ENGINE_COMPONENT(Dropdown, Selectable)
public:
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // The value is kept where it still names an option.
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions() { setOptions({}); }

    int value() const { return constrain(value_); }
    // Clamped to the options.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    // Writes the chosen option into the caption.
    void refreshShownValue();

    void onEnable() override { refreshShownValue(); }

private:
    int constrain(int v) const;
    void apply(int v, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
};

}  // namespace engine
