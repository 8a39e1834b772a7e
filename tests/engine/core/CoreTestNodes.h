#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"

// Small engine objects that write what happens to them into a shared log, for the core tests.
namespace coretest {

using Log = std::vector<std::string>;

// A node that logs its life cycle, draws, updates and selector calls under its name.
class RecordingNode : public cocos2d::CCNode {
public:
    RecordingNode(std::string name, Log* log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed)
    {}
    ~RecordingNode() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    static RecordingNode* make(const std::string& name, Log* log, bool* destroyed = nullptr)
    {
        RecordingNode* node = new RecordingNode(name, log, destroyed);
        node->init();
        node->autorelease();
        return node;
    }

    void onEnter() override
    {
        add("onEnter");
        cocos2d::CCNode::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        add("onEnterTransitionDidFinish");
        cocos2d::CCNode::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        add("onExit");
        cocos2d::CCNode::onExit();
    }
    void cleanup() override
    {
        add("cleanup");
        cocos2d::CCNode::cleanup();
    }
    void draw() override { add("draw"); }
    void update(float dt) override
    {
        (void)dt;
        add("update");
        if (onUpdate)
            onUpdate(this);
    }
    void tick(float dt)
    {
        (void)dt;
        add("tick");
        if (onTick)
            onTick(this);
    }
    void called() { add("called"); }
    void calledWith(cocos2d::CCNode* node) { add(std::string("calledWith:") + (node == this ? "self" : "other")); }

    std::function<void(RecordingNode*)> onUpdate;
    std::function<void(RecordingNode*)> onTick;
    // Records only events whose name is listed here, when non-empty.
    std::vector<std::string> only;

private:
    void add(const std::string& what)
    {
        if (!m_log)
            return;
        if (!only.empty() && std::find(only.begin(), only.end(), what) == only.end())
            return;
        m_log->push_back(m_name + "." + what);
    }
    std::string m_name;
    Log* m_log;
    bool* m_destroyed;
};

// A plain object that reports its destruction.
class Probe : public cocos2d::CCObject {
public:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool* m_destroyed;
};

} // namespace coretest
