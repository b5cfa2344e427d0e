/*
 * Makes the order of scene graph calls testable: nodes given the same journal append to one list,
 * so their entries interleave in call order. The journal and the optional flag stay the caller's
 * and must outlive the node, which keeps bare pointers to both.
 */
#pragma once

#include "mk/director/DrawList.h"
#include "mk/nodes/Node.h"

#include <string>
#include <vector>

namespace mk_test {

/// A node that writes its hooks (as "enter:name", "entered:name", "leaving:name", "exit:name",
/// "cleanup:name") and its drawing ("draw:name") into a shared journal, and notes its destruction.
class RecordingNode : public mk::Node {
public:
    static RecordingNode* create(const std::string& name, std::vector<std::string>* journal,
                                 bool* destroyed = nullptr) {
        auto* node = new RecordingNode(name, journal, destroyed);
        node->init();
        node->autorelease();
        return node;
    }
    // Only ever sets the flag to true, so the caller has to start it at false.
    ~RecordingNode() override {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }

    void onEnter() override {
        // Noted before the base call, so anything that call adds to the journal lands after this
        // entry.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("leaving");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    void draw(mk::DrawList&) override { note("draw"); }

private:
    RecordingNode(std::string name, std::vector<std::string>* journal, bool* destroyed)
        : name_(std::move(name)), journal_(journal), destroyed_(destroyed) {
        // Reads the member because the parameter `name` has already been moved from.
        setName(name_);
    }
    // Needs a non-null journal; "enter" on a node named "a" appends "enter:a".
    void note(const std::string& what) { journal_->push_back(what + ":" + name_); }

    std::string name_;
    std::vector<std::string>* journal_;
    bool* destroyed_;
};

} // namespace mk_test
