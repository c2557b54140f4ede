/*
 * Checks that a JSON description of an object tree is parsed against registered component types,
 * rejected with a useful message when wrong, and built into live objects in a World. The fixture
 * registers the test components, fills a small asset resolver and points a global trace at its own
 * list, so the components' hooks leave a record the tests compare. Most tests start from the same
 * rich document: parse it into a template, instantiate it, then look at the fields, links and hook
 * order that result. The rest cover bad input, nesting depth, failed builds, copying an object out
 * of an instance, and the compact form of large templates.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using pondtest::LogCapture;

using namespace engine;
using nlohmann::json;

namespace {

// The template text names these values; RegisterEnumNames below supplies the spelling, and an
// unknown one such as "Huge" must be answered with the list "Small, Big".
enum class Size { Small = 0, Big = 1 };

// Two unrelated asset types, so that a reference can resolve and still be of the wrong kind:
// "audio:click" yields a TestClip, which a TestSprite field must refuse.
struct TestSprite : Asset {};
struct TestClip : Asset {};

// Where the test components write their hook calls. They have no constructor that takes a list, so
// they reach it through this global; it is null outside a running fixture, and the hooks check for
// that.
std::vector<std::string>* hookTrace = nullptr;

// The usual target of references in these tests, with one plain number to read. Both hooks add the
// object's name, so a trace line shows which instance ran.
struct Body : Component {
    int hp = 0;
    void Awake() override
    {
        if (hookTrace) hookTrace->push_back("Body.Awake " + GetGameObject()->Name());
    }
    void Start() override
    {
        if (hookTrace) hookTrace->push_back("Body.Start " + GetGameObject()->Name());
    }
};

// Holds one field for each kind of value the tests read from a template: numbers, text, vectors,
// colour, enum, containers, links to objects and components, and assets. Each field must also be
// registered below under the key the JSON uses.
struct FishData : Component {
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    Vector3 offset;
    Color tint;
    Size size = Size::Small;
    std::array<Vector2, 4> positions{};
    // Null in the document leaves this empty.
    std::optional<int> maybe;
    std::vector<Transform*> points;
    // JSON object keys are text, so "2" has to become the number 2 here, and a key such as "one"
    // is an error.
    std::map<int, std::vector<Transform*>> spawnPoints;
    GameObject* bodyObject = nullptr;
    Body* body = nullptr;
    // The Ref forms can be asked whether their target has been destroyed, which the plain pointers
    // above cannot.
    Ref<Body> bodyRef;
    Ref<GameObject> bodyObjectRef;
    std::vector<Ref<Transform>> pointRefs;
    std::shared_ptr<TestSprite> sprite;
    std::shared_ptr<ObjectTemplate> prefab;
    float scaled = 0;
    // Doubles its input so a test can tell that the setter ran: a plain store of 4 would leave 4,
    // the setter leaves 8.
    void SetScaled(float v) { scaled = v * 2; }

    // Records the name of the linked body's object, or "none", which makes the state of the link
    // at hook time visible in the trace.
    void Awake() override
    {
        // References are linked before any creation hook runs.
        if (hookTrace)
            hookTrace->push_back(std::string("FishData.Awake body=") + (body ? body->GetGameObject()->Name() : "none"));
    }
};

// A transform with an extra field, standing for a UI rectangle transform.
struct TestRect : Transform {
    Vector2 size;
};

// Called from SetUp before each test, while the registry is one shared instance for the whole
// process; the static flag makes the second and later calls do nothing.
void RegisterTestComponents()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEnumNames<Size>({{"Small", Size::Small}, {"Big", Size::Big}});
    auto& reg = ComponentRegistry::Instance();
    reg.Register<Body>("Body").Field("hp", &Body::hp);
    // The string is the key in the template, the member pointer the place the value goes. The last
    // entry uses Property because its value passes through a setter.
    reg.Register<FishData>("FishData")
        .Field("speed", &FishData::speed)
        .Field("count", &FishData::count)
        .Field("flag", &FishData::flag)
        .Field("label", &FishData::label)
        .Field("offset", &FishData::offset)
        .Field("tint", &FishData::tint)
        .Field("size", &FishData::size)
        .Field("positions", &FishData::positions)
        .Field("maybe", &FishData::maybe)
        .Field("points", &FishData::points)
        .Field("spawnPoints", &FishData::spawnPoints)
        .Field("bodyObject", &FishData::bodyObject)
        .Field("body", &FishData::body)
        .Field("bodyRef", &FishData::bodyRef)
        .Field("bodyObjectRef", &FishData::bodyObjectRef)
        .Field("pointRefs", &FishData::pointRefs)
        .Field("sprite", &FishData::sprite)
        .Field("prefab", &FishData::prefab)
        .Property("scaled", &FishData::SetScaled);
    // Inherit brings in the fields of Transform, so the "panel" object can give "position" next to
    // the added "size".
    reg.Register<TestRect>("TestRect").Inherit<Transform>().Field("size", &TestRect::size);
}

// Looks assets up by the full text of the reference, so the keys must be spelled as ToString gives
// them, for example "tex-ui:UIAtlas/fish". An unknown reference gives null, which the template
// code reports as "not found".
struct MapResolver : AssetResolver {
    std::map<std::string, std::shared_ptr<Asset>> assets;
    std::shared_ptr<Asset> Resolve(const AssetRef& ref, const std::type_info&) override
    {
        auto it = assets.find(ref.ToString());
        return it == assets.end() ? nullptr : it->second;
    }
};

// The shared document. Links such as "path/p0" are paths below the root object, and "body" serves
// both as an object link and as a link to the Body component on it. A new value is returned on
// each call, so a test may add to it without affecting the others.
json FishDocument()
{
    return json::parse(R"({
      "name": "Fish", "tag": "Fish",
      "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 2]},
      "components": [
        {"type": "FishData", "speed": 1.5, "count": 3, "flag": true, "label": "gold", "offset": {"x": 1, "y": -1},
         "tint": "#FF000080", "size": "Big", "positions": [[0,0],[1,0],[1,1],[0,1]], "maybe": null,
         "points": ["path/p0", "path/p1"], "spawnPoints": {"1": ["path/p0"], "2": ["path/p1", "path/p0"]},
         "bodyObject": "body", "body": "body", "bodyRef": "body", "bodyObjectRef": "body",
         "pointRefs": ["path/p0", "path/p1"],
         "sprite": "tex-ui:UIAtlas/fish", "prefab": "prefab:Coin", "scaled": 4}
      ],
      "children": [
        {"name": "body", "components": [{"type": "Body", "hp": 7}]},
        {"name": "path", "children": [{"name": "p0", "transform": {"position": [5, 0]}}, {"name": "p1"}]},
        {"name": "sleeper", "active": false, "components": [{"type": "Body"}]},
        {"name": "panel", "transform": {"type": "TestRect", "size": [100, 50], "position": [0, 10]}}
      ]
    })");
}

// Prepares the registry, the trace and the assets for each test. Tests that pass the resolver to
// Parse get their asset references checked at that point; those that leave it out do not.
struct TemplateFixture : ::testing::Test {
    std::vector<std::string> trace;
    MapResolver resolver;
    void SetUp() override
    {
        RegisterTestComponents();
        hookTrace = &trace;
        resolver.assets["tex-ui:UIAtlas/fish"] = std::make_shared<TestSprite>();
        // A prefab is itself an asset, so a parsed template can stand in the resolver beside the
        // sprite.
        resolver.assets["prefab:Coin"] = ObjectTemplate::Parse(json::parse(R"({"name": "Coin"})"), "prefab:Coin");
        resolver.assets["audio:click"] = std::make_shared<TestClip>();
    }
    // The trace is a member and dies with the fixture, so the global must not keep pointing at it.
    void TearDown() override { hookTrace = nullptr; }
};

}  // namespace

using Templates = TemplateFixture;

TEST_F(Templates, InstantiateBuildsTheTreeReadsEveryFieldAndRunsCreationHooksInside)
{
    auto tmpl = ObjectTemplate::Parse(FishDocument(), "prefab:Fish", &resolver);
    EXPECT_TRUE(trace.empty());  // checking a template runs no hook
    World world;
    world.SetAssetResolver(&resolver);
    GameObject* parent = world.CreateGameObject("Farm");
    // Moves the parent away from the origin so that local and world positions differ: the fish
    // sits at local x 1 and world x 100 + 1 = 101.
    parent->GetTransform()->SetPosition({100, 0, 0});
    GameObject* fish = world.Instantiate(*tmpl, parent);
    EXPECT_EQ(fish->Name(), "Fish");
    EXPECT_EQ(fish->Tag(), "Fish");
    EXPECT_EQ(fish->Parent(), parent);
    EXPECT_EQ(fish->GetTransform()->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(fish->GetTransform()->Position().x, 101, 1e-4);
    EXPECT_NEAR(fish->GetTransform()->LocalEulerAngles().z, 30, 1e-4);
    // The document gives two scale numbers, and the third stays 1. In the same way the offset
    // below has no z and reads as 0.
    EXPECT_EQ(fish->GetTransform()->LocalScale(), (Vector3{2, 2, 1}));

    auto* data = fish->GetComponent<FishData>();
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->speed, 1.5f);
    EXPECT_EQ(data->count, 3);
    EXPECT_TRUE(data->flag);
    EXPECT_EQ(data->label, "gold");
    EXPECT_EQ(data->offset, (Vector3{1, -1, 0}));
    EXPECT_FLOAT_EQ(data->tint.r, 1.0f);
    // The last two hex digits of "#FF000080" are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(data->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(data->size, Size::Big);
    EXPECT_EQ(data->positions[2], (Vector2{1, 1}));
    EXPECT_FALSE(data->maybe.has_value());
    GameObject* p0 = fish->Find("path/p0");
    ASSERT_NE(p0, nullptr);
    GameObject* p1 = fish->Find("path/p1");
    ASSERT_NE(p1, nullptr);
    ASSERT_EQ(data->points.size(), 2u);
    EXPECT_EQ(data->points[0], p0->GetTransform());
    EXPECT_EQ(data->points[1], p1->GetTransform());
    EXPECT_EQ(data->spawnPoints.at(2).size(), 2u);
    // The list for key 2 is written as p1, p0, so index 1 being p0 shows that the order of the
    // document is kept.
    EXPECT_EQ(data->spawnPoints.at(2)[1], p0->GetTransform());
    EXPECT_EQ(data->bodyObject, fish->Find("body"));
    EXPECT_EQ(data->body, fish->Find("body")->GetComponent<Body>());
    EXPECT_EQ(data->bodyRef.Get(), data->body);
    EXPECT_EQ(data->body->hp, 7);
    // Compares pointers: the field shares the resolver's asset and holds no copy of it.
    EXPECT_EQ(data->sprite, resolver.assets["tex-ui:UIAtlas/fish"]);
    EXPECT_EQ(data->prefab->Name(), "Coin");
    EXPECT_FLOAT_EQ(data->scaled, 8.0f);
    // The "type" inside "transform" chose the class, so the object's own transform must be a
    // TestRect.
    auto* rect = dynamic_cast<TestRect*>(fish->Find("panel")->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, (Vector2{100, 50}));
    EXPECT_EQ(rect->LocalPosition(), (Vector3{0, 10, 0}));

    // Creation hooks of active objects ran inside Instantiate, with references linked; no start yet.
    EXPECT_EQ(trace, (std::vector<std::string>{"FishData.Awake body=body", "Body.Awake body"}));
    // Start waits for the first frame. FishData has no Start of its own, and the sleeper is
    // inactive, so the last line comes from "body".
    world.Step(0.01f);
    EXPECT_EQ(trace.back(), "Body.Start body");
    // The inactive object's creation hook waits for its first activation.
    trace.clear();
    fish->Find("sleeper")->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"Body.Awake sleeper"}));

    // Keeping the world placement under a parent instead.
    GameObject* second = world.Instantiate(*tmpl, parent, true);
    EXPECT_NEAR(second->GetTransform()->Position().x, 1, 1e-4);
    // This form takes a position and rotation in place of a parent; the given y of 100 replaces
    // the document's 2.
    GameObject* placed = world.Instantiate(*tmpl, Vector3{0, 100, 0}, Quaternion::Identity());
    EXPECT_NEAR(placed->GetTransform()->Position().y, 100, 1e-4);
    EXPECT_EQ(placed->Parent(), nullptr);
    // Under an inactive parent: no hooks at all yet.
    trace.clear();
    // Has to come before the next Instantiate, since an active parent would let the new objects'
    // creation hooks run at once.
    parent->SetActive(false);
    world.Instantiate(*tmpl, parent);
    EXPECT_TRUE(trace.empty());
}

// Handle fields (a component, an object, a list of transforms) follow their targets: destroyed targets read as
// gone, the others stay.
TEST_F(Templates, HandleFieldsNoticeTheirTargetsDestroyed)
{
    auto tmpl = ObjectTemplate::Parse(FishDocument(), "prefab:Fish", &resolver);
    World world;
    world.SetAssetResolver(&resolver);
    GameObject* fish = world.Instantiate(*tmpl);
    auto* data = fish->GetComponent<FishData>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->pointRefs.size(), 2u);
    EXPECT_EQ(data->bodyObjectRef.Get(), fish->Find("body"));
    EXPECT_EQ(data->pointRefs[1].Get(), fish->Find("path/p1")->GetTransform());

    // Destroy only marks the objects; the Step below carries it out. The fish itself stays alive,
    // so data may still be read afterwards, but its plain pointers to the destroyed objects must
    // not be followed.
    world.Destroy(fish->Find("body"));
    world.Destroy(fish->Find("path/p0"));
    world.Step(0.01f);
    EXPECT_TRUE(data->bodyRef.IsDestroyed());
    EXPECT_TRUE(data->bodyObjectRef.IsDestroyed());
    EXPECT_TRUE(data->pointRefs[0].IsDestroyed());
    EXPECT_EQ(data->pointRefs[1].Get(), fish->Find("path/p1")->GetTransform());
    // Following a handle to a destroyed target throws, so the increment never touches the dead
    // component.
    EXPECT_THROW(data->bodyRef->hp++, std::logic_error);
}

TEST_F(Templates, BadTemplatesAreRejectedWithSourcePathAndField)
{
    // One rejected document and the pieces of text its message must contain. Pieces are used, not
    // whole messages, so the wording around them may change.
    struct Case {
        const char* document;
        std::vector<std::string> mustMention;
    };
    // Each document has a single kind of mistake. Some pin down finer rules: 1.5 is refused for an
    // int and not rounded, and for "points": ["ok", 3] the message must point at index 1, the
    // number, even though no object is called "ok".
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "b", "components": [{"type": "Missing"}]}]})",
         {"prefab:A", "A/b", "unknown component \"Missing\""}},
        {R"({"name": "A", "components": [{"type": "Body", "hpp": 1}]})", {"A", "Body has no field \"hpp\""}},
        {R"({"name": "A", "components": [{"type": "Body", "hp": "many"}]})", {"Body.hp", "expected a whole number"}},
        {R"({"name": "A", "components": [{"type": "Body", "hp": 1.5}]})", {"Body.hp"}},
        {R"({"name": "A", "components": [{"type": "FishData", "body": "nowhere"}]})",
         {"FishData.body", "no object at path \"nowhere\""}},
        {R"({"name": "A", "components": [{"type": "FishData", "body": "x"}], "children": [{"name": "x"}]})",
         {"object \"x\" has no Body component"}},
        {R"({"name": "A", "components": [{"type": "FishData", "sprite": "tex-ui:UIAtlas/none"}]})",
         {"asset \"tex-ui:UIAtlas/none\" not found"}},
        {R"({"name": "A", "components": [{"type": "FishData", "sprite": "audio:click"}]})",
         {"audio:click", "not a TestSprite"}},
        {R"({"name": "A", "components": [{"type": "FishData", "sprite": "no-colon"}]})", {"not an asset reference"}},
        {R"({"name": "A", "components": [{"type": "FishData", "size": "Huge"}]})",
         {"FishData.size", "Huge", "Small, Big"}},
        {R"({"name": "A", "components": [{"type": "FishData", "points": ["ok", 3]}]})", {"FishData.points", "[1]"}},
        {R"({"name": "A", "components": [{"type": "FishData", "spawnPoints": {"one": []}}]})", {"key \"one\""}},
        {R"({"name": "A", "colour": 1})", {"unknown key \"colour\""}},
        {R"({"name": "A", "components": [{"type": "Transform"}]})", {"goes in \"transform\""}},
        {R"({"name": "A", "transform": {"type": "Body"}})", {"\"Body\" is not a transform"}},
        {R"({"name": "A", "transform": {"positon": [0, 0]}})", {"Transform has no field \"positon\""}},
        {R"({"children": []})", {"needs a \"name\""}},
        {R"({"name": "A", "children": [{"name": "b", "active": "yes"}]})", {"A/b", "active"}},
        {R"({"name": "A", "components": [{"type": "FishData", "tint": "#12345"}]})", {"FishData.tint", "colour"}},
    };
    for (const Case& c : cases) {
        // Adds the document to any failure inside the loop, which would otherwise not show the
        // case it came from.
        SCOPED_TRACE(c.document);
        try {
            ObjectTemplate::ParseText(c.document, "prefab:A", &resolver);
            // Reached only when the parser did not throw. Another exception type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("prefab:A"), std::string::npos) << message;
            for (auto& part : c.mustMention) EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
    // Text that is not JSON must also surface as a TemplateError, so callers have one type to
    // catch.
    EXPECT_THROW(ObjectTemplate::ParseText("{ not json", "prefab:A"), TemplateError);
    // Without a resolver only the reference's form is checked; the uses are listed for the packer.
    auto unchecked = ObjectTemplate::ParseText(
        R"({"name": "A", "components": [{"type": "FishData", "sprite": "tex-ui:x/y"}]})", "prefab:A");
    // The use is recorded although nothing was resolved: the part after the slash becomes subName,
    // the asset type comes from the field, and the location names component and field.
    ASSERT_EQ(unchecked->AssetUses().size(), 1u);
    EXPECT_EQ(unchecked->AssetUses()[0].ref.subName, "y");
    // Compares the type_info objects themselves, not their addresses.
    EXPECT_TRUE(*unchecked->AssetUses()[0].wanted == typeid(TestSprite));
    EXPECT_NE(unchecked->AssetUses()[0].location.find("FishData.sprite"), std::string::npos);
}

TEST_F(Templates, ADeeplyNestedTemplateIsRefusedBeforeAnythingRecurses)
{
    // A few hundred bytes per hundred levels: small enough for any bundle entry.
    std::string text;
    // Each round opens an object and an array, so 5000 rounds and the leaf nest 2 x 5000 + 1 =
    // 10001 deep, far above the limit of 128.
    for (int i = 0; i < 5000; ++i) text += R"({"name":"a","children":[)";
    text += R"({"name":"leaf"})";
    for (int i = 0; i < 5000; ++i) text += "]}";
    try {
        ObjectTemplate::ParseText(text, "prefab:Deep");
        ADD_FAILURE() << "accepted";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("prefab:Deep: nested deeper than 128 levels"), std::string::npos)
            << e.what();
    }
    // The same document parsed elsewhere (the packer) and handed over whole.
    const json document = json::parse(text);
    // This entry point takes a finished json value and skips the text stage, so it needs the depth
    // limit too.
    EXPECT_THROW(ObjectTemplate::Parse(document, "prefab:Deep"), TemplateError);

    // 64 levels of objects (128 of brackets) are still a template.
    std::string ok;
    // The 63 wrappers open 126 brackets and the leaf one more, which stays within 128.
    for (int i = 0; i < 63; ++i) ok += R"({"name":"a","children":[)";
    ok += R"({"name":"leaf"})";
    for (int i = 0; i < 63; ++i) ok += "]}";
    EXPECT_NO_THROW(ObjectTemplate::ParseText(ok, "prefab:Deep"));
}

TEST_F(Templates, AFailedInstantiateLeavesNothingBehind)
{
    auto tmpl = ObjectTemplate::Parse(FishDocument(), "prefab:Fish");  // no resolver: references unchecked
    World world;
    // Has no entries, so each lookup gives null and the build fails on an asset that parsing had
    // let through.
    MapResolver empty;
    world.SetAssetResolver(&empty);
    GameObject* parent = world.CreateGameObject("Farm");
    try {
        world.Instantiate(*tmpl, parent);
        ADD_FAILURE() << "instantiated with missing assets";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("not found"), std::string::npos) << e.what();
    }
    // The caller's parent must be as it was: no children, and the world's count back to that one
    // object. The empty trace shows that no creation hook had run before the failure.
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_TRUE(trace.empty());
    world.Step(0.01f);  // nothing half-made is started or updated
    EXPECT_TRUE(trace.empty());
}

// Copies one object of a live instance, using the values in the template it came from. Its links
// are written as paths from the template root, so "ItemTemplete/icon" must lead to the copy's icon
// while "closeBtn" still leads to the original screen.
TEST_F(Templates, AnObjectOfAnInstanceIsCopiedAsAuthoredWithInsideReferencesIntoTheCopy)
{
    auto tmpl = ObjectTemplate::ParseText(R"({
      "name": "ExchangeUI",
      "children": [
        {"name": "closeBtn", "components": [{"type": "Body", "hp": 1}]},
        {"name": "ItemParent"},
        {"name": "ItemTemplete", "active": false,
         "components": [{"type": "FishData", "body": "ItemTemplete/icon", "bodyObject": "closeBtn", "count": 5}],
         "children": [{"name": "icon", "components": [{"type": "Body", "hp": 9}]}]}
      ]})",
                                          "prefab:ExchangeUI");
    World world;
    GameObject* screen = world.Instantiate(*tmpl);
    GameObject* itemTemplate = screen->Find("ItemTemplete");
    ASSERT_NE(itemTemplate, nullptr);
    itemTemplate->GetComponent<FishData>()->count = 99;  // live changes are not copied
    trace.clear();
    GameObject* item = world.Instantiate(*itemTemplate, screen->Find("ItemParent"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), "ItemTemplete");
    EXPECT_EQ(item->Parent(), screen->Find("ItemParent"));
    // The copied object is inactive in the document and stays so, which is why no hook has run
    // yet.
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_TRUE(trace.empty());
    auto* data = item->GetComponent<FishData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->count, 5);
    EXPECT_EQ(data->body, item->Find("icon")->GetComponent<Body>());  // inside: the copy's own child
    EXPECT_EQ(data->bodyObject, screen->Find("closeBtn"));  // outside: the original instance's object
    // Activation runs the waiting creation hooks, parent before child, and the link is already in
    // place when the parent's hook reads it.
    item->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"FishData.Awake body=icon", "Body.Awake icon"}));
    // A copy of a copy works the same way; an object made in code cannot be copied.
    GameObject* again = world.Instantiate(*item, screen->Find("ItemParent"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<FishData>()->body, again->Find("icon")->GetComponent<Body>());
    EXPECT_THROW(world.Instantiate(*world.CreateGameObject("plain")), TemplateError);
}

// A template of many objects (a whole farm) keeps its fields compact once instantiated, off the main thread; built
// or copied again afterwards it gives the same objects, fields and references. A small one is left as it is.
TEST_F(Templates, ALargeTemplateIsKeptCompactOnceInstantiatedAndBuildsTheSameAgain)
{
    // Fills the root up to the threshold with numbered seats. Each seat carries its own number in
    // its name, position and hp, so a mix-up between objects would show.
    json doc = FishDocument();
    for (int i = 0; doc["children"].size() < static_cast<std::size_t>(ObjectTemplate::kCompactObjects); ++i)
        doc["children"].push_back(
            {{"name", "seat" + std::to_string(i)},
             {"transform", {{"position", {i, -i}}}},
             {"components", {{{"type", "Body"}, {"hp", i}}}}});
    auto big = ObjectTemplate::Parse(doc, "prefab:Farm", &resolver);
    auto small = ObjectTemplate::Parse(FishDocument(), "prefab:Fish", &resolver);
    ASSERT_GE(big->ObjectCount(), ObjectTemplate::kCompactObjects);
    World world;
    world.SetAssetResolver(&resolver);
    // Run on the first build and again on a build from the compact form, with the same
    // expectations. A failed ASSERT leaves only this lambda, not the whole test.
    auto check = [&](GameObject* farm, const char* what) {
        ASSERT_NE(farm, nullptr) << what;
        auto* data = farm->GetComponent<FishData>();
        ASSERT_NE(data, nullptr) << what;
        EXPECT_FLOAT_EQ(data->speed, 1.5f) << what;
        EXPECT_EQ(data->label, "gold") << what;
        EXPECT_EQ(data->size, Size::Big) << what;
        EXPECT_FLOAT_EQ(data->positions[2].y, 1) << what;
        EXPECT_EQ(data->body, farm->Find("body")->GetComponent<Body>()) << what;
        EXPECT_EQ(data->sprite, resolver.assets["tex-ui:UIAtlas/fish"]) << what;
        EXPECT_FLOAT_EQ(farm->GetTransform()->LocalPosition().y, 2) << what;
        auto* rect = dynamic_cast<TestRect*>(farm->Find("panel")->GetTransform());
        ASSERT_NE(rect, nullptr) << what;
        EXPECT_FLOAT_EQ(rect->size.x, 100) << what;
        // The document already has four children, so seat250 exists only while the threshold is at
        // least 255.
        GameObject* seat = farm->Find("seat250");
        ASSERT_NE(seat, nullptr) << what;
        EXPECT_EQ(seat->GetComponent<Body>()->hp, 250) << what;
        EXPECT_FLOAT_EQ(seat->GetTransform()->LocalPosition().x, 250) << what;
    };
    GameObject* first = world.Instantiate(*big);
    world.Instantiate(*small);
    check(first, "first built");
    // Instantiating alone does not make the template compact by the time the next line runs. The
    // work is requested here and then waited for, because it happens on another thread.
    ObjectTemplate::CompactAsked();
    ObjectTemplate::WaitCompacted();
    EXPECT_TRUE(big->IsCompact());
    EXPECT_FALSE(small->IsCompact()) << "a small template compacted";
    check(world.Instantiate(*big), "built again once compact");
    // Repeats the request after the second build; the template must still be compact before the
    // copy below is made.
    ObjectTemplate::CompactAsked();
    ObjectTemplate::WaitCompacted();
    ASSERT_TRUE(big->IsCompact());
    // Copies a seat that was built before the template became compact, so its link back to the
    // template has to survive the change.
    GameObject* copy = world.Instantiate(*first->Find("seat7"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Body>()->hp, 7) << "copied from a compact template";
    // Reads the authored tree back through Root. The last child is the last seat, and the digits
    // after "seat" must equal its hp.
    const ObjectTemplate::Node& last = big->Root().children.back();
    EXPECT_EQ(last.components.front().fields.at("hp"), std::stoi(last.name.substr(4)))
        << "the tree read from a compact template";
}
