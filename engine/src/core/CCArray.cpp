/*
 * Keeps an ordered list of retained object pointers. Adding or inserting retains the object and
 * skips null, and removal releases the object unless the caller passes false to keep that
 * reference. Lookups by object compare pointers, and an out-of-range index is ignored or yields
 * null. The destructor releases whatever is left through removeAllObjects, and every factory
 * returns an autoreleased array.
 */
#include "CCArray.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

namespace cocos2d {

CCArray::~CCArray() { removeAllObjects(); }

CCArray* CCArray::create()
{
    CCArray* array = new CCArray();
    array->autorelease();
    return array;
}

// The argument list must end with a null pointer, because items are taken up to the first null;
// create(nullptr) returns an empty array.
CCArray* CCArray::create(CCObject* first, ...)
{
    CCArray* array = create();
    if (!first)
        return array;
    array->addObject(first);
    va_list args;
    va_start(args, first);
    for (CCObject* object = va_arg(args, CCObject*); object; object = va_arg(args, CCObject*))
        array->addObject(object);
    va_end(args);
    return array;
}

CCArray* CCArray::createWithObject(CCObject* object)
{
    CCArray* array = create();
    array->addObject(object);
    return array;
}

CCArray* CCArray::createWithArray(CCArray* other)
{
    CCArray* array = create();
    array->addObjectsFromArray(other);
    return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity)
{
    CCArray* array = create();
    // The capacity only reserves storage, so the count stays zero.
    array->initWithCapacity(capacity);
    return array;
}

bool CCArray::initWithCapacity(unsigned int capacity)
{
    m_items.reserve(capacity);
    return true;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const { return index < m_items.size() ? m_items[index] : nullptr; }

CCObject* CCArray::lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }

CCObject* CCArray::randomObject() const
{
    if (m_items.empty())
        return nullptr;
    // The pick depends on std::rand and its seed: with 3 items and rand() returning 7, the result
    // is index 1.
    return m_items[static_cast<size_t>(std::rand()) % m_items.size()];
}

unsigned int CCArray::indexOfObject(CCObject* object) const
{
    auto it = std::find(m_items.begin(), m_items.end(), object);
    // UINT_MAX marks an absent object; if the object appears more than once, the first index is
    // returned.
    return it == m_items.end() ? UINT_MAX : static_cast<unsigned int>(it - m_items.begin());
}

bool CCArray::containsObject(CCObject* object) const
{
    return std::find(m_items.begin(), m_items.end(), object) != m_items.end();
}

bool CCArray::isEqualToArray(CCArray* other) const
{
    // Equal means the same count and isEqual holding pair by pair in order; a null other array is
    // never equal.
    if (!other || other->count() != count())
        return false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->isEqual(other->m_items[i]))
            return false;
    }
    return true;
}

void CCArray::addObject(CCObject* object)
{
    if (!object)
        return;
    object->retain();
    m_items.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* other)
{
    if (!other)
        return;
    if (other == this) {
        // Adding an array to itself doubles it once: only the items there before are added.
        const size_t n = m_items.size();
        // Room for the doubled list is reserved up front, and the loop stops at the old count so
        // it never reaches the copies it appends.
        m_items.reserve(2 * n);
        for (size_t i = 0; i < n; ++i)
            addObject(m_items[i]);
        return;
    }
    // Retaining runs no code of the objects', so the other array cannot change meanwhile.
    m_items.reserve(m_items.size() + other->m_items.size());
    for (CCObject* object : other->m_items)
        addObject(object);
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    if (!object)
        return;
    object->retain();
    // An index past the end clamps to an append: inserting at 9 into 3 items puts the object at
    // index 3.
    m_items.insert(m_items.begin() + std::min<size_t>(index, m_items.size()), object);
}

void CCArray::removeLastObject(bool releaseObj)
{
    if (m_items.empty())
        return;
    CCObject* object = m_items.back();
    m_items.pop_back();
    // With releaseObj false, the reference the array held passes to the caller.
    if (releaseObj)
        object->release();
}

void CCArray::removeObject(CCObject* object, bool releaseObj)
{
    // Only the first occurrence is removed; any duplicates stay in the array.
    auto it = std::find(m_items.begin(), m_items.end(), object);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    if (releaseObj)
        object->release();
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj)
{
    if (index >= m_items.size())
        return;
    CCObject* object = m_items[index];
    m_items.erase(m_items.begin() + index);
    if (releaseObj)
        object->release();
}

void CCArray::removeObjectsInArray(CCArray* other)
{
    if (!other)
        return;
    // Iterating a copy matters when other is this array, since each removal would otherwise shift
    // the list being walked. Each entry in the copy removes one occurrence through removeObject's
    // default release flag.
    std::vector<CCObject*> toRemove = other->m_items;
    for (CCObject* object : toRemove)
        removeObject(object);
}

void CCArray::removeAllObjects()
{
    // Releasing may run destructors that touch this array; empty it first.
    std::vector<CCObject*> old;
    old.swap(m_items);
    for (CCObject* object : old)
        object->release();
    // Keep the storage for the next fill (an array emptied and refilled every tick then never
    // allocates), unless a destructor has put something in meanwhile.
    if (m_items.empty()) {
        old.clear();
        m_items.swap(old);
    }
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    // Both indices must be in range; otherwise nothing changes.
    if (index1 < m_items.size() && index2 < m_items.size())
        std::swap(m_items[index1], m_items[index2]);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject)
{
    if (index >= m_items.size() || !object)
        return;
    // The new object is retained before the old one is released, so replacing an item with itself
    // cannot free it.
    object->retain();
    CCObject* old = m_items[index];
    m_items[index] = object;
    if (releaseObject)
        old->release();
}

// Only the order changes; no object is retained or released.
void CCArray::reverseObjects() { std::reverse(m_items.begin(), m_items.end()); }

} // namespace cocos2d
