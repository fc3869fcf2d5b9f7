// Programs shared by the objects of one context: compiled once there, never
// handed to another context, and gone with their last holder.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "gpu/SharedShader.h"
#include "objects/FlatPoints.h"
#include "scenes/WindowPicture.h"

TEST(SharedShader, OneProgramPerStagesAndContext) {
    useGlWindow(57, 43);
    std::shared_ptr<Shader> first = sharedShader(WindowPicture::kVertexStage, WindowPicture::kFragmentStage);
    std::shared_ptr<Shader> again = sharedShader(WindowPicture::kVertexStage, WindowPicture::kFragmentStage);
    const std::shared_ptr<Shader> points = sharedShader(FlatPoints::kVertexStage, FlatPoints::kFragmentStage);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), points.get());
    EXPECT_TRUE(glIsProgram(first->program));

    // Another window is another context: a program of its own, valid there.
    useGlWindow(59, 41);
    const std::shared_ptr<Shader> other = sharedShader(WindowPicture::kVertexStage, WindowPicture::kFragmentStage);
    EXPECT_NE(other.get(), first.get());
    EXPECT_TRUE(glIsProgram(other->program));

    // With every holder gone the program is deleted, and the next holder
    // gets a newly built one.
    useGlWindow(57, 43);
    const GLuint name = first->program;
    first.reset();
    EXPECT_TRUE(glIsProgram(name)) << "still held";
    again.reset();
    EXPECT_FALSE(glIsProgram(name));
    const std::shared_ptr<Shader> rebuilt = sharedShader(WindowPicture::kVertexStage, WindowPicture::kFragmentStage);
    EXPECT_TRUE(glIsProgram(rebuilt->program));
}
