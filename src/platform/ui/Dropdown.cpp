/*
 * Keeps a chosen index, the option list and the caption in step. Setting a value and replacing the
 * options both end in apply, which clamps the index and rewrites the caption before any listener
 * runs.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace engine {

ENGINE_CLASS_TABLE(Dropdown, b.field("options", &Dropdown::options_)
                                 .field("value", &Dropdown::value_, &Dropdown::setValue)
                                 .field("captionText", &Dropdown::captionText)
                                 .field("onValueChanged", &Dropdown::onValueChanged)
                                 .op("setValue", &Dropdown::setValue))

int Dropdown::constrain(int v) const {
    // std::clamp needs its upper bound to be no less than its lower one, and an empty list would
    // give -1.
    if (options_.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::apply(int v, bool notify) {
    int before = value();
    value_ = constrain(v);
    refreshShownValue();
    // Compares after clamping: with three options and value 2, setValue(9) lands on 2 again and
    // fires nothing.
    if (notify && value_ != before) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int v) { apply(v, true); }
void Dropdown::setValueWithoutNotify(int v) { apply(v, false); }

void Dropdown::setOptions(std::vector<std::string> options) {
    int before = value();
    options_ = std::move(options);
    apply(before, true);
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    // Built apart from options_, so a caller may even pass this dropdown's own options().
    std::vector<std::string> all = options_;
    all.insert(all.end(), options.begin(), options.end());
    setOptions(std::move(all));
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = options_.empty() ? std::string() : options_[static_cast<size_t>(value())];
}

}  // namespace engine
