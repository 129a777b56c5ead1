/*
 * Runs the tool's gallery command into a scratch folder and checks, for each listed name, that its
 * path is printed and that the PNG exists and loads wider than 20 pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gui/png.h"
#include "tool_runner.h"

namespace {

using tooltest::runTool;

TEST(GalleryCommand, WritesAPictureOfEveryControlState) {
  std::string dir = tooltest::scratchDirectory() + "/gallery";
  tooltest::ToolRun run = runTool({"gallery", "-o", dir});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* name : {"color_combo_box", "color_combo_box_dropped", "font_combo_box_dropped",
                           "lines_combo_box_dropped", "check_controls", "drag_check_list_dragging",
                           "drag_check_list_dropped", "format_panel", "top_ruler", "left_ruler",
                           "modification_panel", "modification_panel_cell_selected"}) {
    std::string file = dir + "/" + name + ".png";
    EXPECT_NE(run.out.find(file), std::string::npos) << name;
    // Asserted rather than expected, because the next check loads the file and needs it to be
    // there.
    ASSERT_TRUE(std::filesystem::exists(file)) << name;
    EXPECT_GT(zp::loadPng(file).width(), 20) << name;
  }
  EXPECT_EQ(runTool({"gallery"}).exitCode, 2) << "the folder is required";
}

}  // namespace
