#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/base/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace mk {

/// Runs actions at the same time on one node; its duration is that of the longest.
///
/// All children start together when the spawn starts. A shorter child finishes (and is stopped) when
/// its own time is up while the longer ones go on; an instant child happens once, at the first step.
class Spawn : public ActionInterval {
public:
    /// A spawn of `actions` (retained; null entries are logged and skipped) (autoreleased).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// A spawn of the actions given: `Spawn::create(move, rotate)`.
    template <typename... Rest> static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> children_;
    // Children whose time is up and that were stopped, in the order of `children_`.
    std::vector<bool> finished_;
};

} // namespace mk
