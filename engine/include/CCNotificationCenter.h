#pragma once
#include <string>
#include <vector>
#include "CCObject.h"

namespace cocos2d {

// Named notifications from the engine to whoever listens, without the engine knowing the listener:
// the window tells the game it lost the focus this way. Observers are not retained: each removes
// itself before it goes. Adding or removing observers while a notification is delivered is safe; an
// observer removed during the delivery is not called any more.
class CCNotificationCenter {
public:
    static CCNotificationCenter* sharedNotificationCenter();
    // Drops every observer (tests start from an empty center); the center itself stays.
    static void purgeNotificationCenter();

    // Calls target's selector with the posted object for every notification of that name. A target
    // already observing the name is not added twice.
    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name);
    void removeObserver(CCObject* target, const char* name);
    void postNotification(const char* name, CCObject* object = nullptr);

private:
    struct Observer {
        CCObject* target;
        SEL_CallFuncO selector;
        std::string name;
        unsigned long long id; // a delivery calls only the observers still registered
    };
    std::vector<Observer> m_observers;
    unsigned long long m_nextId = 0;
};

} // namespace cocos2d
