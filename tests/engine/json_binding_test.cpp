#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonBinding.h"

namespace {

struct Inner {
    int count = 1;
    std::string label = "x";
    bool operator==(const Inner&) const = default;
};

struct Outer {
    float scale = 1.5f;
    bool on = false;
    Inner inner;
    std::vector<Inner> items;
    std::vector<int> ids;
    bool operator==(const Outer&) const = default;
};

const engine::JsonFields<Inner>& InnerFields() {
    static const engine::JsonFields<Inner> fields = {
        engine::JsonInt32Member("count", &Inner::count),
        engine::JsonStringMember("label", &Inner::label),
    };
    return fields;
}

const engine::JsonFields<Outer>& OuterFields() {
    static const engine::JsonFields<Outer> fields = {
        engine::JsonFloatMember("scale", &Outer::scale),
        engine::JsonBoolMember("on", &Outer::on),
        engine::JsonObjectMember("inner", &Outer::inner, InnerFields()),
        engine::JsonMember("items", &Outer::items,
                           engine::JsonListOf(engine::JsonObjectCodec<Inner>{&InnerFields()})),
        engine::JsonMember("ids", &Outer::ids, engine::JsonListOf(engine::JsonInt32Codec{})),
    };
    return fields;
}

engine::Loaded<Outer> Load(const std::string& text, engine::JsonSpelling spelling = engine::JsonSpelling::Colon,
                           engine::UnknownKeys unknown = engine::UnknownKeys::Reject) {
    return engine::LoadJsonFields(text, engine::JsonWording{"outer", spelling}, OuterFields(), unknown);
}

std::string Write(const Outer& o, engine::JsonLayout layout = engine::JsonLayout::Compact) {
    engine::JsonOut out(layout);
    engine::WriteJsonFields(out, o, OuterFields());
    return out.Finish();
}

}  // namespace

TEST(JsonBinding, ReadsWhatTheTableNamesAndKeepsDefaultsForTheRest) {
    auto o = Load(R"({"items":[{"count":3},{"label":"b","count":-4}],"on":true,"ids":[7,8]})");
    ASSERT_TRUE(o) << o.error;
    EXPECT_EQ(o->scale, 1.5f);
    EXPECT_TRUE(o->on);
    EXPECT_EQ(o->inner, Inner{});
    EXPECT_EQ(o->items, (std::vector<Inner>{{3, "x"}, {-4, "b"}}));
    EXPECT_EQ(o->ids, (std::vector<int>{7, 8}));
}

TEST(JsonBinding, TheSameTableWritesWhatItReads) {
    Outer o;
    o.scale = 0.9f;
    o.inner = {2, "q\"\n"};
    o.items = {{5, "a"}, {6, "b"}};
    o.ids = {1, -2};
    const std::string compact = Write(o);
    EXPECT_EQ(compact, R"({"scale":0.9,"on":false,"inner":{"count":2,"label":"q\"\n"},)"
                       R"("items":[{"count":5,"label":"a"},{"count":6,"label":"b"}],"ids":[1,-2]})");
    const std::string lines = Write(o, engine::JsonLayout::Lines);
    EXPECT_EQ(lines, "{\n  \"scale\": 0.9,\n  \"on\": false,\n  \"inner\": {\"count\":2,\"label\":\"q\\\"\\n\"},\n"
                     "  \"items\": [\n    {\"count\":5,\"label\":\"a\"},\n    {\"count\":6,\"label\":\"b\"}\n  ],\n"
                     "  \"ids\": [1,-2]\n}\n");
    for (const std::string& text : {compact, lines}) {
        auto back = Load(text);
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(*back, o);
    }
}

TEST(JsonBinding, ABadValueIsNamedByItsPathInEachSpelling) {
    using S = engine::JsonSpelling;
    struct Case {
        const char* text;
        S spelling;
        const char* error;
    };
    const Case cases[] = {
        {R"({"items":[{},{"count":"3"}]})", S::Colon, "items[1].count: expected an integer, found string"},
        {R"({"items":[{},{"count":"3"}]})", S::Dotted, "outer.items[1].count should be an integer but is string"},
        {R"({"items":[{},{"count":"3"}]})", S::Quoted, "\"count\" in entry 1 of \"items\" should be an integer but is string"},
        {R"({"ids":[1,2.5]})", S::Colon, "ids[1]: expected an integer, found a fraction"},
        {R"({"ids":[3.0]})", S::Colon, "ids[0]: expected an integer, found a fraction"},
        {R"({"ids":[2147483648]})", S::Colon, "ids[0]: integer out of range"},
        {R"({"ids":[-2147483649]})", S::Dotted, "outer.ids[0] is out of the integer range"},
        {R"({"ids":[99999999999999999999]})", S::Colon, "ids[0]: integer out of range"},
        {R"({"scale":1e39})", S::Colon, "scale: number out of range"},
        {R"({"scale":1e400})", S::Quoted, "\"scale\" is out of the double range"},
        {R"({"on":null})", S::Colon, "on: expected true or false, found null"},
        {R"({"inner":[]})", S::Dotted, "outer.inner should be an object but is array"},
        {R"({"inner":{"cuont":1}})", S::Colon, "inner: unknown member \"cuont\""},
        {R"({"inner":{"cuont":1}})", S::Dotted, "outer.inner has an unknown member \"cuont\""},
        {R"([])", S::Colon, "outer: expected an object, found array"},
        {R"([])", S::Quoted, "outer should be an object but is array"},
        {R"({"on":true,})", S::Colon, "outer: the text is not valid JSON: syntax error at line 1, column 12: a trailing ',' before the closing bracket"},
        {R"({"on":true} {})", S::Dotted, "outer is not valid JSON: syntax error at line 1, column 13: text after the end of the document"},
    };
    for (const Case& c : cases) {
        auto o = Load(c.text, c.spelling);
        EXPECT_FALSE(o) << c.text;
        EXPECT_EQ(o.error, c.error) << c.text;
    }
}

// The layouts' spelling: the first step of the path is the widget (its path of names), the rest
// its part and the field.
TEST(JsonBinding, TheWidgetSpellingNamesTheWidgetThenItsPartAndField) {
    using P = engine::JsonProblem;
    struct Case {
        std::vector<engine::JsonStep> path;
        P problem;
        const char* want;
        const char* found;
        const char* message;
    };
    const Case cases[] = {
        {{{"Panel/Title"}, {"text"}, {"size"}}, P::WrongKind, "a number", "\"big\"",
         R"(layout "P", widget "Panel/Title": field "size" in text must be a number, not "big")"},
        {{{"Panel"}, {"active"}}, P::WrongKind, "true or false", "1", R"(layout "P", widget "Panel": field "active" must be true or false, not 1)"},
        {{{"Panel"}, {"text"}}, P::UnknownKey, "", "colour", R"(layout "P", widget "Panel": unknown field "colour" in text)"},
        {{{"Panel"}}, P::UnknownKey, "", "visible", R"(layout "P", widget "Panel": unknown field "visible")"},
        {{{"Bar"}, {"image"}, {"fillOrigin"}}, P::OutOfRange, "integer", "integer",
         R"(layout "P", widget "Bar": field "fillOrigin" in image is out of the integer range)"},
        {{{"Bar"}, {"image"}, {"fillOrigin"}}, P::Fraction, "a whole number", "",
         R"(layout "P", widget "Bar": field "fillOrigin" in image must be a whole number, not a fraction)"},
        {{{"Go"}}, P::Other, "", "unknown recipe \"shiny\"", R"(layout "P", widget "Go": unknown recipe "shiny")"},
        {{}, P::Other, "", "the layout must be one widget", R"(layout "P": the layout must be one widget)"},
    };
    const engine::JsonWording wording{"layout \"P\"", engine::JsonSpelling::Widget, "field"};
    for (const Case& c : cases) {
        const engine::JsonBindError e{c.path, c.problem, c.want, c.found};
        EXPECT_EQ(engine::Spell(e, wording), c.message);
    }
}

TEST(JsonBinding, ABrokenTextIsReportedAsBrokenEvenAfterAWrongValue) {
    auto o = Load(R"({"on":5,"ids":[1,)");
    ASSERT_FALSE(o);
    EXPECT_NE(o.error.find("not valid JSON"), std::string::npos) << o.error;
}

TEST(JsonBinding, UnknownKeysAreIgnoredKeptOrRefusedAsAsked) {
    const std::string text = R"({"zz":{"deep":[1,[2,{"x":null}]]},"on":true,"yy":"s"})";
    auto refused = Load(text, engine::JsonSpelling::Colon, engine::UnknownKeys::Reject);
    EXPECT_EQ(refused.error, "outer: unknown member \"zz\"");

    for (auto policy : {engine::UnknownKeys::Ignore, engine::UnknownKeys::Keep}) {
        auto o = Load(text, engine::JsonSpelling::Colon, policy);
        ASSERT_TRUE(o) << o.error;
        EXPECT_TRUE(o->on);
    }

    engine::JsonKept kept;
    Outer o;
    engine::JsonCursor cursor(text);
    engine::JsonIn in(cursor);
    engine::ReadJsonFields(in, engine::JsonPath{}, o, OuterFields(), engine::UnknownKeys::Keep, &kept);
    EXPECT_EQ(kept, (engine::JsonKept{{"zz", R"({"deep":[1,[2,{"x":null}]]})"}, {"yy", R"("s")"}}));
    engine::JsonOut out;
    engine::WriteJsonFields(out, o, OuterFields(), &kept);
    auto back = Load(out.Finish(), engine::JsonSpelling::Colon, engine::UnknownKeys::Ignore);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back, o);
}

TEST(JsonBinding, SkippingAnUnknownValueTakesAnyDepthWithoutRecursion) {
    // Deeper than any stack would take in recursive calls.
    constexpr int kDepth = 200000;
    std::string deep = R"({"zz":)" + std::string(kDepth, '[') + std::string(kDepth, ']') + R"(,"on":true})";
    auto o = Load(deep, engine::JsonSpelling::Colon, engine::UnknownKeys::Ignore);
    ASSERT_TRUE(o) << o.error;
    EXPECT_TRUE(o->on);
    deep.erase(deep.size() - 12, 1);  // one closing bracket short
    EXPECT_NE(Load(deep, engine::JsonSpelling::Colon, engine::UnknownKeys::Ignore).error.find("not valid JSON"),
              std::string::npos);
}

TEST(JsonBinding, FieldsAreFoundExactlyFirstThenIgnoringCaseWhenAsked) {
    const auto& fields = OuterFields();
    EXPECT_EQ(engine::FindJsonField(fields, "scale"), &fields[0]);
    EXPECT_EQ(engine::FindJsonField(fields, "SCALE"), nullptr);
    EXPECT_EQ(engine::FindJsonField(fields, "SCALE", true), &fields[0]);
    EXPECT_EQ(engine::FindJsonField(fields, "scal", true), nullptr);
}

TEST(JsonBinding, ATreeIsBuiltWholeWithinItsDepthLimit) {
    auto tree = [](const std::string& text, int depth) {
        engine::JsonCursor cursor(text);
        engine::JsonIn in(cursor);
        nlohmann::json t = in.Tree(engine::JsonPath{}, depth);
        cursor.ExpectEnd();
        return t;
    };
    const nlohmann::json t = tree(R"({"a":[1,-2,2.5,"s",null,true,{"b":[]}],"a2":{},"k":1,"k":2})", 4);
    EXPECT_EQ(t, nlohmann::json::parse(R"({"a":[1,-2,2.5,"s",null,true,{"b":[]}],"a2":{},"k":2})"));
    EXPECT_TRUE(t["a"][0].is_number_unsigned());
    EXPECT_TRUE(t["a"][1].is_number_integer());
    EXPECT_EQ(tree("[[[]]]", 3), nlohmann::json::parse("[[[]]]"));

    struct Refused {
        std::string text;
        const char* why;
    };
    for (const Refused& r : std::vector<Refused>{
             {"[[[[]]]]", "nests values more than 3 deep"},
             {std::string(100000, '['), "nests values more than 3 deep"},
             {R"({"a":1e999})", "a number beyond the double range"},
             {R"({"a":[1,]})", "a trailing ','"},
         }) {
        std::string message;
        try {
            tree(r.text, 3);
        } catch (const engine::JsonBindError& e) {
            message = e.found;
        } catch (const engine::JsonSyntaxError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(r.why), std::string::npos) << r.text.substr(0, 40) << ": " << message;
    }
}

TEST(JsonBinding, IntegersHoldTheirDeclaredBounds) {
    struct Case {
        const char* text;
        bool pointedWhole;
        std::int64_t value;  // -1: refused
        const char* error;
    };
    const Case cases[] = {
        {"[1]", false, 1, ""},
        {"[9]", false, 9, ""},
        {"[9.0]", true, 9, ""},
        {"[9.0]", false, -1, "entry 0 should be a digit but is a fraction"},
        {"[0]", false, -1, "entry 0 is out of the 1 to 9 range"},
        {"[10]", true, -1, "entry 0 is out of the 1 to 9 range"},
        {"[1e1]", true, -1, "entry 0 is out of the 1 to 9 range"},
        {"[1.5]", true, -1, "entry 0 should be a digit but is a fraction"},
        {"[-9223372036854775809]", false, -1, "entry 0 is out of the 1 to 9 range"},
    };
    const engine::JsonWording wording{"digits", engine::JsonSpelling::Quoted};
    for (const Case& c : cases) {
        auto read = engine::LoadJson<std::int64_t>(c.text, wording, [&](engine::JsonIn& in, const engine::JsonPath& root) {
            std::int64_t v = 0;
            in.Elements(root, [&](const engine::JsonPath& p) { v = in.Integer(p, 1, 9, "a digit", "1 to 9", c.pointedWhole); });
            return v;
        });
        if (c.value >= 0) {
            ASSERT_TRUE(read) << c.text << ": " << read.error;
            EXPECT_EQ(*read, c.value) << c.text;
        } else {
            EXPECT_EQ(read.error, c.error) << c.text;
        }
    }
}
