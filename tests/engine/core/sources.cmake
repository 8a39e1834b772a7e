ft_add_test_suite(engine_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/CCCommonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCGeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCArrayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCDictionaryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCActionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCActionManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCSchedulerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCDirectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCTouchDispatcherTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCNotificationCenterTest.cpp
)
target_include_directories(engine_core_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
