# How long the longest tests take, in seconds of one core under the sanitizers (the times ctest
# printed for two sanitizer runs on a loaded machine, averaged and rounded). CTest starts the
# costliest test first; without these figures a fresh build ranked a suite by its number of test
# cases, so suites of a few long cases (a whole battle per case) started late, and the X11 tests,
# which take turns on the virtual display, came last and ended the run on one core. A suite not
# listed here is ranked at a tenth of a second per test case, a run of the battle driver at 10 s.
# Refresh the figures when a suite grows a lot. A suite's figure takes effect when its executable
# is linked (that lists its tests).
set(FT_TEST_SECONDS
    screens.Devices/BattleScreenshotsTest=47
    core.PlayerInfoSaveKillTest=20
    battle.GameLayerVictoryTest=19
    screens.Devices/HubScreensPicturesTest=18
    assets.ArtReadabilityTest=17
    levels.GameBgLayerLoadTest=16
    app.ShellFailureTest=16
    battle.AllEnemies/DuelEachEnemyTest=15
    engine_render.ImageCodecTest=14
    app.ProcessLifeTest=14
    battle.GameLayerTest=13
    screens.Devices/SelectionScreenshotsTest=12
    engine_render.SoftwareRenderTest=12
    battle.Layouts/GameLayerSetUpTest=12
    battle.Levels/BattleSceneRenderTest=11
    battle.GPlayerTest=11
    soak.GoldenBattlesOfTheStartingTeamWithAPartner=11
    render.X11WindowUnderXvfb=10
    app.OneLinePerProblemTest=10
    soak.GoldenBattlesWithAPartner=9
    app.StuckRunTest=9
    soak.StrongTeamWinsEverySubLevelOfLevel5=8
    soak.StrongTeamWinsEverySubLevelOfLevel7=8
    soak.GoldenBattlesOfTheStartingTeamAlone=8
    battle.BattlefieldTest=7
    engine_render.CCEGLViewTest=7
    core.SceneManagerTest=7
    soak.RepeatedBattlesKeepTheHeapFlat=7
    soak.StrongTeamWinsEverySubLevelOfLevel2=7
    soak.StrongTeamWinsEverySubLevelOfLevel1=6
    app.KeyboardControlsTest=6
    screens.SubLevelLayerTest=6
    soak.RepeatTest=6
    soak.StrongTeamWinsEverySubLevelOfLevel3=6
    battle.Credits/GameLayerRewardTest=6
    battle.GEnemyTest=6
    engine_platform.CCUserDefaultTest=6
    soak.StrongTeamWinsEverySubLevelOfLevel6=5
    render.RendererChoiceUnderXvfb=5
    app.WholeRoadTest=5
    screens.RoleLayerTest=5
    soak.StrongTeamWinsEverySubLevelOfLevel4=4
)

# ft_test_cost(<test name> <estimate> <variable>): the test's figure from the table, or the estimate.
function(ft_test_cost name estimate out)
    set(${out} ${estimate} PARENT_SCOPE)
    foreach(entry IN LISTS FT_TEST_SECONDS)
        if(entry MATCHES "^(.*)=([0-9.]+)$" AND CMAKE_MATCH_1 STREQUAL name)
            set(${out} ${CMAKE_MATCH_2} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
