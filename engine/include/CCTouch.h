#pragma once
#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

// One finger (or the mouse). Locations are design points with y up; "InView" ones are frame
// pixels with y down, as the window reports them.
class CCTouch : public CCObject {
public:
    CCTouch() = default;
    int getID() const { return m_nId; }
    CCPoint getLocation() const { return m_point; }
    CCPoint getPreviousLocation() const { return m_prevPoint; }
    CCPoint getStartLocation() const { return m_startPoint; }
    CCPoint getDelta() const { return m_point - m_prevPoint; }
    CCPoint getLocationInView() const { return m_viewPoint; }
    CCPoint getPreviousLocationInView() const { return m_prevViewPoint; }
    // Called by the view when the finger moves: design point and view point.
    void setTouchInfo(int id, const CCPoint& designPoint, const CCPoint& viewPoint);

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_point, m_prevPoint, m_startPoint;
    CCPoint m_viewPoint, m_prevViewPoint;
};

class CCEvent : public CCObject {};

} // namespace cocos2d
