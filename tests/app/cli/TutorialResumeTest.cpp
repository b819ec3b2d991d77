// The shipped zoo's first-run guidance across runs, with progress kept: a run quit half-way
// through the cleaning resumes the next time at the cleaning, with no second look at the
// reception, and a run after the last chore is left alone.
#include <gtest/gtest.h>

#include <string>

#include "ProgressScenarioFixture.h"

namespace {

using testing_support::ProcessResult;

// From a fresh store: the reception's shot, the first visitor served and followed, its visit
// leaving the aviary dirty; the keeper cleans the trough and the run ends with the pond dirty.
constexpr const char* kQuitWhileCleaning = "seed 7\nload Game\nframes 2\nwait 4.5\n"
                                           "walk Level/Reception/CashPile\n"
                                           "walk Level/Reception/ServeZone/Volume\n"
                                           "wait 13.2\n"
                                           "expect prefs int tutorial_reception_compete == 1\n"
                                           "expect get CameraRig/FocusVC VirtualCamera.follow == Level/Zoo/Aviary_1/Trough\n"
                                           "walk Level/Zoo/Aviary_1/Trough/Zone/Volume\n"
                                           "wait 2.1\n"
                                           "expect get Level/Zoo/Aviary_1/Trough AviaryObject.State == Clean\n"
                                           "expect prefs missing tutorial_cleaning_compete\n";

using TutorialResumeTest = testing_support::ProgressScenarioTest;

TEST_F(TutorialResumeTest, ARunQuitWhileCleaning_ResumesAtTheCleaning_WithoutTheReceptionsShot)
{
    const ProcessResult first = Scenario(kQuitWhileCleaning);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The aviary comes back dirty all over: the stage starts again from its first dirty object.
    const ProcessResult second = Scenario("load Game\nframes 2\n"
                                          "expect get Level/Zoo/Aviary_1 Aviary.State == Contaminated\n"
                                          "expect camera CameraRig/FocusVC\n"
                                          "expect get CameraRig/FocusVC VirtualCamera.follow == Level/Zoo/Aviary_1/Trough\n"
                                          "expect near Tutorial/Arrow Level/Zoo/Aviary_1/Trough 1.5\n"
                                          "expect active Level/Zones/BuyingZone_1 false\n"
                                          "walk Level/Zoo/Aviary_1/Trough/Zone/Volume\n"
                                          "wait 2.1\n"
                                          "expect get CameraRig/FocusVC VirtualCamera.follow == Level/Zoo/Aviary_1/Pond\n"
                                          "walk Level/Zoo/Aviary_1/Pond/Zone/Volume\n"
                                          "wait 2.1\n"
                                          "expect prefs int tutorial_cleaning_compete == 1\n"
                                          "expect active Level/Zones/BuyingZone_1 true\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Both chores done: nothing is marked, nothing is looked at, the second aviary's zone stays.
    const ProcessResult third = Scenario("load Game\nframes 2\n"
                                         "expect active Tutorial/Arrow false\n"
                                         "expect camera CameraRig/DefaultVC\n"
                                         "expect active Level/Zones/BuyingZone_1 true\n"
                                         "wait 1\n"
                                         "expect active Tutorial/Arrow false\n"
                                         "expect camera CameraRig/DefaultVC\n");
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

} // namespace
