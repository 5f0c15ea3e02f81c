// Blocks read from a question file lose stray tags of the file's structure.
#include <gtest/gtest.h>

#include "objects/questionBlocks.h"

namespace {

TEST(QuestionBlocks, StrayStructureTagsGoAndEverythingElseStays) {
    struct Case {
        const char* block;
        const char* kept;
    };
    const Case cases[] = {
        {"<textLeft>5</textLeft>", "<textLeft>5</textLeft>"},
        {"</mvShape>\n<mvShape><ShapeTransparent>1</textName>", "\n<ShapeTransparent>1</textName>"},
        {"<a>1</a></qSettings><mvText>x</mvText></mvQuestion>", "<a>1</a>x"},
        {"x &lt;/mvText> y", "x &lt;/mvText> y"},  // typed text is stored inert and stays
        {"<mvTextName>t</mvTextName>", "<mvTextName>t</mvTextName>"},
        {"<q>1</q><mvBold>0</mvBold> <qSettings>", "<q>1</q><mvBold>0</mvBold> "},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutStructureTags(c.block), c.kept) << c.block;
}

}  // namespace
