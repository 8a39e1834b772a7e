/*
 * Tests of CCArray's ownership of its elements, its index and editing calls, its foreach macro,
 * its storage reuse, and a clear that meets an add made from a destructor. The fixture pops the
 * shared autorelease pool before and after each test, so objects autoreleased by create functions
 * in one test are not released during another. Probe objects set a bool when they are destroyed,
 * which lets a test see the moment an element's last reference goes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CoreTestNodes.h"

using namespace cocos2d;
using coretest::Probe;

class CCArrayTest : public ::testing::Test {
protected:
    // Popping here releases anything an earlier test left in the pool before this test starts.
    void SetUp() override { CCPoolManager::sharedPoolManager()->pop(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(CCArrayTest, HoldsAReferenceToEachElementUntilRemovedOrDestroyed)
{
    bool aGone = false, bGone = false;
    Probe* a = new Probe(&aGone);
    Probe* b = new Probe(&bGone);
    CCArray* array = new CCArray();
    array->addObject(a);
    array->addObject(b);
    // After these releases the array holds the only reference to each probe, so neither is gone
    // yet.
    a->release();
    b->release();
    EXPECT_FALSE(aGone);

    // A plain removeObject releases the element, so a's count reaches zero on this line.
    array->removeObject(a);
    EXPECT_TRUE(aGone);
    // Destroying the array releases the elements it still holds, which is b's last reference.
    array->release();
    EXPECT_TRUE(bGone);
}

TEST_F(CCArrayTest, RemoveWithoutReleaseHandsTheReferenceBack)
{
    bool gone = false;
    Probe* p = new Probe(&gone);
    CCArray* array = CCArray::createWithObject(p);
    p->release();
    // With false the array forgets p without releasing it, so the reference it held is handed to
    // the test and released below.
    array->removeObject(p, false);
    EXPECT_FALSE(gone);
    EXPECT_EQ(0u, array->count());
    p->release();
    EXPECT_TRUE(gone);
}

TEST_F(CCArrayTest, IndexingAndEditing)
{
    CCString* a = CCString::create("a");
    CCString* b = CCString::create("b");
    CCString* c = CCString::create("c");
    CCArray* array = CCArray::create(a, b, nullptr);
    EXPECT_EQ(2u, array->count());
    // An index past the end gives null, and an absent object gives UINT_MAX, rather than failing.
    EXPECT_EQ(nullptr, array->objectAtIndex(2));
    EXPECT_EQ(UINT_MAX, array->indexOfObject(c));

    // Trace: [a b] becomes [a c b], the exchange gives [b c a], the replace gives [a c a], and
    // reversing that palindrome leaves a last.
    array->insertObject(c, 1);
    EXPECT_EQ(c, array->objectAtIndex(1));
    array->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ(b, array->objectAtIndex(0));
    array->replaceObjectAtIndex(0, a);
    EXPECT_EQ(a, array->objectAtIndex(0));
    array->reverseObjects();
    EXPECT_EQ(a, array->lastObject());

    // Appending the array to itself doubles [a c a] to six elements.
    array->addObjectsFromArray(array);
    EXPECT_EQ(6u, array->count());
    EXPECT_TRUE(array->isEqualToArray(CCArray::createWithArray(array)));
    // [a c a a c a]: the first occurrence of each goes; b is not there
    array->removeObjectsInArray(CCArray::create(a, b, nullptr));
    EXPECT_EQ(5u, array->count());
    // Removing the first a leaves [c a a c a], so c leads and a is still present.
    EXPECT_EQ(c, array->objectAtIndex(0));
    EXPECT_TRUE(array->containsObject(a));
    array->removeAllObjects();
    EXPECT_EQ(nullptr, array->lastObject());
}

TEST_F(CCArrayTest, ForeachVisitsEveryElementInOrder)
{
    CCArray* array = CCArray::create(CCString::create("1"), CCString::create("2"), CCString::create("3"), nullptr);
    int sum = 0;
    CCObject* object = nullptr;
    // Building digits left to right gives 1, 12, 123; any other visiting order would give a
    // different number.
    CCARRAY_FOREACH(array, object) { sum = sum * 10 + static_cast<CCString*>(object)->intValue(); }
    EXPECT_EQ(123, sum);
}

TEST_F(CCArrayTest, RemoveAllObjectsKeepsTheStorageForTheNextFill)
{
    // Actors empty and refill their frame-box copies every tick; that must not allocate.
    CCArray* source = CCArray::create();
    for (int i = 0; i < 16; ++i)
        source->addObject(CCString::create(std::to_string(i)));
    CCArray* copy = CCArray::create();
    copy->addObjectsFromArray(source);
    // The capacity and buffer address are taken once; a reallocation during any refill would
    // change the pointer compared below.
    const unsigned capacity = copy->capacity();
    const CCObject* const* storage = copy->data().data();
    ASSERT_GE(capacity, 16u);

    for (int round = 0; round < 3; ++round) {
        copy->removeAllObjects();
        EXPECT_EQ(0u, copy->count());
        EXPECT_EQ(capacity, copy->capacity());
        copy->addObjectsFromArray(source);
        EXPECT_EQ(16u, copy->count());
        EXPECT_EQ(storage, copy->data().data()) << "round " << round;
        EXPECT_TRUE(copy->isEqualToArray(source));
    }
}

namespace {
// Puts an object into an array when it is destroyed.
class Refiller final : public CCObject {
public:
    Refiller(CCArray* array, CCObject* item) : m_array(array), m_item(item) {}
    // The destructor adds the item, so the array retains it while the array is already releasing
    // elements.
    ~Refiller() override { m_array->addObject(m_item); }

private:
    CCArray* m_array;
    CCObject* m_item;
};
} // namespace

TEST_F(CCArrayTest, ObjectAddedByADestructorDuringRemoveAllObjectsStays)
{
    CCArray* array = CCArray::create();
    CCString* survivor = CCString::create("survivor");
    Refiller* refiller = new Refiller(array, survivor);
    array->addObject(refiller);
    refiller->release();
    array->addObject(CCString::create("other"));
    // Clearing releases the refiller's last reference, and its destructor adds survivor during the
    // clear; only that late addition may remain.
    array->removeAllObjects();
    ASSERT_EQ(1u, array->count());
    EXPECT_EQ(survivor, array->objectAtIndex(0));
}
