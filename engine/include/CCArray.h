/*
 * An ordered list of CCObject pointers kept in a std::vector. The create functions build it, the
 * add, insert, remove, exchange and replace calls change it in place, and readers use count with
 * objectAtIndex, the begin/end iterators, data(), or the CCARRAY_FOREACH macro.
 */
#pragma once
#include <vector>
#include "CCObject.h"

namespace cocos2d {

// Ordered list of retained objects.
class CCArray : public CCObject {
public:
    // Starts empty, and init always returns true, so that step cannot fail.
    CCArray() = default;
    ~CCArray() override;
    static CCArray* create();
    // Variadic form ends with a null pointer.
    static CCArray* create(CCObject* first, ...);
    static CCArray* createWithObject(CCObject* object);
    static CCArray* createWithArray(CCArray* other);
    static CCArray* createWithCapacity(unsigned int capacity);
    bool init() { return true; }
    bool initWithCapacity(unsigned int capacity);

    // Both narrow the vector's size_t to unsigned int.
    unsigned int count() const { return static_cast<unsigned int>(m_items.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(m_items.capacity()); }
    // Index out of range gives null.
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const;
    CCObject* randomObject() const;
    unsigned int indexOfObject(CCObject* object) const; // UINT_MAX when absent
    bool containsObject(CCObject* object) const;
    bool isEqualToArray(CCArray* other) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* other);
    void insertObject(CCObject* object, unsigned int index);
    void removeLastObject(bool releaseObj = true);
    void removeObject(CCObject* object, bool releaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
    void removeObjectsInArray(CCArray* other);
    // Keeps the storage, so an array emptied and refilled again allocates nothing.
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject = true);
    void reverseObjects();

    // These expose the vector itself, so any add, insert or remove can invalidate iterators or
    // references taken from them.
    std::vector<CCObject*>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CCObject*>::const_iterator end() const { return m_items.end(); }
    const std::vector<CCObject*>& data() const { return m_items; }

private:
    std::vector<CCObject*> m_items;
};

// Skips a null array. Each pass re-reads count() and assigns the element before the body runs; the
// || true keeps looping past null entries, so the body sees nulls too. For example, removing index
// 1 in the body shifts the old index 2 down to 1, and the next pass reads index 2, so that element
// is skipped.
#define CCARRAY_FOREACH(__array__, __object__)                                                     \
    if ((__array__) != nullptr)                                                                    \
        for (unsigned int __idx_##__object__ = 0;                                                  \
             __idx_##__object__ < (__array__)->count() &&                                          \
             (((__object__) = (__array__)->objectAtIndex(__idx_##__object__)) != nullptr || true); \
             ++__idx_##__object__)

} // namespace cocos2d
