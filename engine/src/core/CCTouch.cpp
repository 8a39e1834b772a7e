#include "CCTouch.h"

namespace cocos2d {

void CCTouch::setTouchInfo(int id, const CCPoint& designPoint, const CCPoint& viewPoint)
{
    m_nId = id;
    if (!m_startPointCaptured) {
        // A fresh touch has no earlier location; its delta starts at zero.
        m_startPointCaptured = true;
        m_startPoint = designPoint;
        m_prevPoint = designPoint;
        m_prevViewPoint = viewPoint;
    } else {
        m_prevPoint = m_point;
        m_prevViewPoint = m_viewPoint;
    }
    m_point = designPoint;
    m_viewPoint = viewPoint;
}

} // namespace cocos2d
