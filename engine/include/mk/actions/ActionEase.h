#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/base/RefPtr.h"

namespace mk {

/// Runs an action with its time bent by a curve: the base of the eases.
///
/// The ease starts the wrapped action whenever it starts itself, so an action instance that has run
/// before begins afresh from where the node is now: wrapping a MoveTo that has already reached its
/// point holds the node still for the duration. Fractions 0 and 1 stay exactly 0 and 1.
class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    /// The wrapped action.
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(ActionInterval* action);

    /// The curve: the fraction of the wrapped action at fraction `t` of the ease.
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

} // namespace mk
