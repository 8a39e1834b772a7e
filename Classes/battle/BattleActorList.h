#pragma once
#include <algorithm>
#include <vector>

#include "cocos2d.h"

// One kind of the battle's actors (heroes, enemies or projectiles) in order of arrival. The list
// holds the battle's one reference on each actor; an actor that leaves is marked during the tick
// and taken out, in order, when the battle sweeps once per tick. The engine array stays visible
// because the actors keep non-owning pointers to it.
template <class T>
class BattleActorList final {
public:
    BattleActorList() = default;
    BattleActorList(const BattleActorList&) = delete;
    BattleActorList& operator=(const BattleActorList&) = delete;
    ~BattleActorList() { drop(); }

    // Starts an empty list.
    void create()
    {
        drop();
        array = cocos2d::CCArray::create();
        array->retain();
    }
    // Releases the list and with it the references on its actors.
    void drop()
    {
        m_leaving.clear();
        if (array)
            array->removeAllObjects();
        CC_SAFE_RELEASE_NULL(array);
    }

    unsigned count() const { return array ? array->count() : 0u; }
    bool empty() const { return count() == 0u; }
    T* at(unsigned i) const { return static_cast<T*>(array->objectAtIndex(i)); }
    bool contains(const T* actor) const { return array && array->containsObject(const_cast<T*>(actor)); }

    // Takes over the reference of an actor made with new.
    void adopt(T* actor)
    {
        array->addObject(actor);
        actor->release();
    }
    // Adds a reference of the list's own.
    void add(T* actor) { array->addObject(actor); }

    // Marks the actor to leave at the next sweep; it stays in the list until then.
    void markLeaving(T* actor) { m_leaving.push_back(actor); }
    // Takes the marked actors out, in list order, calling retire (T*) on each before the list
    // lets it go.
    template <class Retire>
    void sweep(Retire&& retire)
    {
        if (m_leaving.empty())
            return;
        for (unsigned i = 0; i < array->count();) {
            T* actor = at(i);
            if (std::find(m_leaving.begin(), m_leaving.end(), actor) == m_leaving.end()) {
                ++i;
                continue;
            }
            retire(actor);
            array->removeObjectAtIndex(i);
        }
        m_leaving.clear();
    }

    // Range-for over the actors, typed.
    struct Iterator {
        const BattleActorList* list;
        unsigned i;
        T* operator*() const { return list->at(i); }
        Iterator& operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i != o.i; }
    };
    Iterator begin() const { return {this, 0u}; }
    Iterator end() const { return {this, count()}; }

    cocos2d::CCArray* array = nullptr;

private:
    std::vector<T*> m_leaving;
};
