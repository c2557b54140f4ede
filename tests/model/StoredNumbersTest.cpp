// Stored number texts at and beyond the edges of a double: every text out of range is read alike, as unreadable,
// with one log line and the stored text left as it is; the edges themselves read exactly.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ModelTestSupport.h"

class StoredNumbersTest : public ModelTest {};

TEST_F(StoredNumbersTest, OutOfRangeTextsReadAsUnreadableAndEdgesReadExactly)
{
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        std::optional<double> read;  // nothing: out of range, the default is used
    };
    const Case cases[] = {
        {"1" + zeros, std::nullopt},
        {"-1" + zeros, std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1.7976931348623159E+308", std::nullopt},  // just past the largest double
        {"1e-400", std::nullopt},
        {"-1e-400", std::nullopt},
        {"0." + zeros + "1", std::nullopt},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
        {"-0", -0.0},
        {"-" + zeros, -0.0},
        {zeros + "5000", 5000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        LocalData::Reset();
        store.Plug();
        errors.clear();
        store.texts["money"] = c.text;
        const double read = LocalData::Get("money", -1.0);
        EXPECT_EQ(LocalData::Get("money", -1.0), read) << "read once";
        if (c.read) {
            EXPECT_EQ(read, *c.read);
            EXPECT_EQ(std::signbit(read), std::signbit(*c.read));
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_EQ(read, -1.0);
            EXPECT_EQ(errors.size(), 1u);
        }
        EXPECT_EQ(store.texts["money"], c.text) << "reading never rewrites the stored text";
    }
}
