#pragma once
#include <limits>

#include "GameHelpers.h"
#include "cocos2d.h"

// The actor of the list nearest to (x, y) and nearer than within, passing by those skip(actor)
// refuses; the first of equals wins. Null when none is. Heroes look for enemies and enemies for
// heroes this way, each with its own reach and its own idea of who still counts.
template <class T, class Skip>
T* nearestActor(cocos2d::CCArray* list, float x, float y, float within, Skip&& skip)
{
    T* nearest = nullptr;
    float best = within;
    if (!list)
        return nullptr;
    for (cocos2d::CCObject* object : *list) {
        T* actor = static_cast<T*>(object);
        if (skip(actor))
            continue;
        const float d = distanceBetween(x, y, actor->x, actor->y);
        if (d < best) {
            best = d;
            nearest = actor;
        }
    }
    return nearest;
}

// No reach: the nearest of all.
constexpr float kAnyDistance = std::numeric_limits<float>::infinity();
