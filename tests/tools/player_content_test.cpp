// The player's packed content checked against what the game asks for: every clip name the animation naming can
// form for the sample tables, and every model with the nodes the body looks for.
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <map>
#include <set>

#include "clip_set.h"
#include "json_source.h"
#include "pack_test_util.h"
#include "packer.h"

namespace Korvane::Qev::Pack {
namespace {

using Testing::ScratchDir;

// Returns the entry's text, or an empty string when the archive can't be opened or has no such
// entry. The helpers below take an empty string to mean that the bundle or entry is missing.
std::string ZipText(const std::filesystem::path& zipPath, const std::string& entry) {
    int error = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    if (!z) return "";
    std::string out;
    if (zip_file_t* f = zip_fopen(z, entry.c_str(), 0)) {
        char buffer[4096];
        // zip_fread gives 0 at the end of the entry and -1 on an error, and the loop stops at
        // either. Entries longer than the buffer are gathered piece by piece.
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// Callers store the result in a named value before looping over its rows. Looping over a member of
// the returned temporary could leave the loop with a reference to a destroyed table.
nlohmann::json Table(const char* file) {
    return nlohmann::json::parse(ReadText(std::filesystem::path(QEV_CONTENT_DIR) / "tables" / file, file));
}

/// The package, packed once for the suite.
class PlayerContent : public ::testing::Test {
protected:
    // Packing the whole content is done once and the tests below just read the result, so none of
    // them may change the folder. The folder has to exist before PackContent runs, since its path
    // is the output folder.
    static void SetUpTestSuite() {
        s_out = std::make_unique<ScratchDir>("player");
        PackOptions options;
        options.m_contentDir = QEV_CONTENT_DIR;
        options.m_outDir = s_out->Path();
        // The skeleton's bone map is a game component; its fields are checked where it is registered.
        options.m_bAllowUnregistered = true;
        PackContent(options);
    }
    // Destroying the ScratchDir removes the packed files. Doing it here, and not when the
    // program's static objects are destroyed, ties the files to the life of the suite.
    static void TearDownTestSuite() { s_out.reset(); }

    // For example, kind Animations, name a_boy and extension animation give
    // Res_Android/Animations/a_boy.animation under the scratch folder. The file itself isn't
    // checked here.
    static std::filesystem::path Bundle(const std::string& kind, const std::string& name, const std::string& ext) {
        return s_out->Path() / "Res_Android" / kind / (name + "." + ext);
    }
    /// A body part as the model loader binds it: a skinned template first, the skeleton's bone names second, and
    /// a mesh of the part's name.
    static bool IsSkinnedPart(const std::filesystem::path& bundle, const std::string& name) {
        const std::string text = ZipText(bundle, "bundle.json");
        if (text.empty()) return false;
        const nlohmann::json manifest = nlohmann::json::parse(text);
        const auto& objects = manifest["objects"];
        // The size is tested first, since the two index reads after it are valid just for objects
        // that exist. Three is the least that can hold the template, the bone names and a mesh.
        if (objects.size() < 3 || objects[0]["type"] != "Template" || objects[1]["type"] != "Text") return false;
        bool mesh = false;
        for (const auto& object : objects) mesh = mesh || (object["type"] == "Mesh" && object["name"] == name);
        return mesh && MainTemplate(bundle).find("SkinnedMeshRenderer") != std::string::npos;
    }
    /// The objects of a bundle, name to type; empty when the bundle is missing.
    static std::multimap<std::string, std::string> Objects(const std::filesystem::path& bundle) {
        // A multimap, because objects of different types may have the same name and none of them
        // should hide another. Missing looks through all objects of a name for a clip.
        std::multimap<std::string, std::string> out;
        const std::string text = ZipText(bundle, "bundle.json");
        if (text.empty()) return out;
        const nlohmann::json manifest = nlohmann::json::parse(text);
        for (const auto& o : manifest["objects"])
            out.emplace(o["name"].get<std::string>(), o["type"].get<std::string>());
        return out;
    }
    /// The main object of a template bundle, as written.
    static std::string MainTemplate(const std::filesystem::path& bundle) {
        const std::string text = ZipText(bundle, "bundle.json");
        if (text.empty()) return "";
        const nlohmann::json manifest = nlohmann::json::parse(text);
        const auto& main = manifest["objects"][0];
        // The manifest tells which entry of the archive holds the object, so the bundle is opened
        // a second time to read it. When the first object isn't a template the result is empty,
        // and the searches the tests make in it then find nothing.
        return main["type"] == "Template" ? ZipText(bundle, main["file"]) : "";
    }

    // Static because gtest makes a new fixture object for each test, while the packed folder has
    // to last for all of them.
    static std::unique_ptr<ScratchDir> s_out;
};
std::unique_ptr<ScratchDir> PlayerContent::s_out;

// The animation naming, as the player's animation controller forms it.
constexpr std::uint16_t TOOL = 6, WEAPON = 3;
const char* const POSES[] = {"stand", "crouch", "jump", "falldown", "fly", "climb", "float", "mount"};
const char* const MOVES[] = {"idle", "walk", "run"};
const char* const DIRECTIONS[] = {"forward",      "back",     "left",      "right", "leftforward",
                                  "rightforward", "leftback", "rightback", "up",    "down"};
// The reload steps share a prefix, which HandClips uses to switch them on or off together. Idle is
// listed too, but its clips are formed from pose and move.
const char* const OPERATIONS[] = {"idle",       "takeout", "reload",  "reload_start", "reload_middle",
                                  "reload_end", "ready",   "standby", "attack"};
// Keyed by the sub type of a tool. HandBundle looks it up with at(), so an item row with a tool
// sub type that isn't listed here ends the test with an exception instead of asking for a wrongly
// named bundle.
const std::map<std::uint16_t, const char*> TOOL_KINDS{{0, "hand"},     {1, "scoop"}, {2, "axe"},    {3, "pickax"},
                                                      {4, "scissors"}, {5, "hoe"},   {6, "kettle"}, {7, "light"},
                                                      {97, "salver"},  {99, "card"}};

// The pair picks the hand bundle and, joined as type_detail, the row of animation flags. For a
// weapon the detail is its sub type; for the rest it is a key of TOOL_KINDS.
struct HeldClass {
    std::uint16_t m_type;
    std::uint16_t m_detail;
};

/// What the hand clips are chosen by for an item row (none: the empty hand).
HeldClass ClassOf(const nlohmann::json* item, bool thirdPerson) {
    if (!item) return {TOOL, 0};
    const std::uint16_t type = (*item)["TypeId"], sub = (*item)["SubTypeID"];
    if (type == WEAPON) return {WEAPON, sub};
    // An item that is neither tool nor weapon is held like a card, whatever its sub type.
    if (type != TOOL) return {TOOL, 99};
    // In third person the scoop, axe, pickax and hoe share the pickax clips. An axe, sub type 2,
    // thus needs a_tps_tool_pickax in third person but a_fps_tool_axe in first person.
    if (thirdPerson && (sub == 1 || sub == 2 || sub == 3 || sub == 5)) return {TOOL, 3};
    return {TOOL, sub};
}

std::string HandBundle(const std::string& title, HeldClass c) {
    return title + (c.m_type == WEAPON ? "weapon_" + std::to_string(c.m_detail)
                                       : std::string("tool_") + TOOL_KINDS.at(c.m_detail));
}

// All off by default, so a class without a row in the animation table needs no reload, ready or
// standby clips.
struct AniFlags {
    bool m_reload = false, m_ready = false, m_standby = false;
};

/// Every hand clip name the naming can ask for with this item class, aim mixes included.
std::set<std::string> HandClips(const std::string& title, bool third, HeldClass c, AniFlags flags) {
    // A set, since many combinations of pose and move fold into the same clip name.
    std::set<std::string> out;
    const std::string bundle = HandBundle(title, c);
    const bool weapon = c.m_type == WEAPON;
    const bool sword = weapon && c.m_detail >= 61000 && c.m_detail <= 61999;
    // The aim mix (third person, weapon, standing, not running) for the operations listed per sub type.
    const std::map<std::uint16_t, std::set<std::string>> aims{{1001, {"ready", "standby", "attack"}},
                                                              {1002, {"ready", "standby", "attack"}},
                                                              {2001, {"idle", "attack"}},
                                                              {2002, {"idle", "attack"}},
                                                              {2003, {"idle", "attack"}},
                                                              {3001, {"attack"}},
                                                              {3002, {"attack"}},
                                                              {61001, {"attack"}},
                                                              {63001, {"attack"}}};
    // Tells whether a clip also needs its two aim variants. The table is searched by detail alone,
    // so the weapon test in the result is what keeps tools out.
    const auto aimed = [&](const std::string& operation, const std::string& pose, const std::string& move) {
        const auto it = aims.find(c.m_detail);
        const bool listed = it != aims.end() && it->second.count(operation);
        const bool fourThousands =
            c.m_detail >= 4001 && c.m_detail <= 4005 && (operation == "idle" || operation == "attack");
        return third && weapon && pose == "stand" && move != "run" && (listed || fourThousands);
    };
    // With aim, a name such as a_tps_weapon_2001_attack brings its _u and _d forms with it.
    const auto add = [&](const std::string& part, bool aim) {
        out.insert(bundle + "_" + part);
        if (aim) out.insert({bundle + "_" + part + "_u", bundle + "_" + part + "_d"});
    };
    // The loop variable is a std::string made from the C string, so the comparisons in the body
    // compare text and not pointers.
    for (const std::string operation : OPERATIONS) {
        if (operation == "idle") continue;
        const bool reload = operation.rfind("reload", 0) == 0;
        if ((reload && !flags.m_reload) || (operation == "ready" && !flags.m_ready) ||
            (operation == "standby" && !flags.m_standby))
            continue;
        // A sword has three numbered attacks in place of one. In third person, weapon 61001 is in
        // the aim table and needs 9 attack clips, three for each number; 61002 isn't listed and
        // needs 3.
        if (operation == "attack" && sword)
            for (const char* n : {"1", "2", "3"}) add("attack" + std::string(n), aimed(operation, "stand", "idle"));
        else
            add(operation, aimed(operation, "stand", "idle"));
    }
    for (const std::string pose : POSES)
        for (const std::string move : MOVES) {
            // Poses the hands draw in their own way: crouch for the empty hand in third person,
            // and jump for everything but weapons. The other poses use the standing clips, so a
            // weapon held while flying asks for stand.
            const bool keepPose =
                (pose == "crouch" && third && !weapon && c.m_detail == 0) || (pose == "jump" && !weapon);
            const std::string drawnPose = keepPose ? pose : "stand";
            // A weapon has no walking clip of its own: walking uses the idle one, while running
            // keeps its own.
            const std::string drawnMove = weapon && move == "walk" ? "idle" : move;
            const std::string part = drawnPose + "_" + drawnMove;
            // First person names carry no direction, and neither does idle in third person. These
            // are also the names that can need aim variants.
            if (!third || drawnMove == "idle") {
                add(part, aimed("idle", drawnPose, drawnMove));
                continue;
            }
            for (const std::string direction : DIRECTIONS) {
                if (direction == "up" || direction == "down") continue;
                // The empty hand has a clip for each of the eight level directions, such as
                // a_tps_tool_hand_stand_walk_left. Everything else uses the forward clip for all
                // of them, as in a_tps_tool_pickax_stand_walk_forward.
                add(part + "_" + (!weapon && c.m_detail == 0 ? direction : "forward"), false);
            }
        }
    return out;
}

/// Every body clip name the naming can ask for (third person; the body bundle is not used in first person).
std::set<std::string> BodyClips() {
    // Starts with the names that no pose, move or direction leads to. The loops add 2 idle, 16
    // walk, 2 run and 4 jump clips, which makes 27 in all.
    std::set<std::string> out{"a_tps_boy_eat", "a_tps_boy_dead", "a_tps_boy_mount"};
    for (const std::string pose : POSES)
        for (const std::string move : MOVES)
            for (const std::string direction : DIRECTIONS) {
                // Falling is drawn as a jump, and flying, climbing, floating and riding as
                // standing, so eight poses come down to three.
                const std::string drawn = pose == "falldown"                                        ? "jump"
                                          : (pose == "stand" || pose == "crouch" || pose == "jump") ? pose
                                                                                                    : "stand";
                if (drawn == "jump") {
                    // A jump is split by phase and depends on neither move nor direction.
                    for (const char* jump : {"none", "begin", "middle", "end"})
                        out.insert(std::string("a_tps_boy_ground_jump_") + jump);
                    continue;
                }
                std::string name = "a_tps_boy_ground_" + drawn + "_" + move;
                if (move == "idle") {
                    out.insert(name);
                } else if (direction != "up" && direction != "down") {
                    // Walking has a clip for each level direction, while running has just the
                    // forward one.
                    out.insert(name + "_" + (move == "run" ? "forward" : direction));
                }
            }
    return out;
}

std::set<std::string> Missing(const std::set<std::string>& wanted,
                              const std::multimap<std::string, std::string>& have) {
    std::set<std::string> out;
    for (const auto& name : wanted) {
        // A name that isn't there gives an empty range, for which none_of is true, so it counts as
        // missing. So does a name that belongs solely to objects other than clips.
        const auto [from, to] = have.equal_range(name);
        if (std::none_of(from, to, [](const auto& o) { return o.second == "Clip"; })) out.insert(name);
    }
    return out;
}

TEST_F(PlayerContent, EveryHandClipTheNamingCanAskForIsInItsBundle) {
    // Keyed by type and detail joined with an underscore, the form of the table's Key column;
    // weapon 1001 is 3_1001.
    std::map<std::string, AniFlags> flags;
    const nlohmann::json rows1 = Table("roleanimation.json");
    for (const auto& row : rows1["rows"])
        flags[row["Key"]] = {row["HasAniReload"], row["HasAniReady"], row["HasAniStandBy"]};
    // Holds pointers into the item table, so that table has to stay alive and unchanged until the
    // loops below are done.
    std::vector<const nlohmann::json*> held{nullptr};  // the empty hand
    const nlohmann::json items = Table("item.json");
    for (const auto& row : items["rows"]) held.push_back(&row);
    for (const bool third : {true, false}) {
        const std::string title = third ? "a_tps_" : "a_fps_";
        for (const nlohmann::json* item : held) {
            const HeldClass c = ClassOf(item, third);
            // The lookup uses the class after ClassOf has merged the tools. An axe in third person
            // therefore takes the flags of 6_3, not 6_2.
            const auto flag = flags.find(std::to_string(c.m_type) + "_" + std::to_string(c.m_detail));
            const std::string bundle = HandBundle(title, c);
            // A missing bundle gives an empty list of objects, so it shows up here as lacking all
            // its clips. The check doesn't stop the test, so one run reports each incomplete
            // bundle.
            const auto missing = Missing(HandClips(title, third, c, flag == flags.end() ? AniFlags{} : flag->second),
                                         Objects(Bundle("Animations", bundle, "animation")));
            EXPECT_TRUE(missing.empty()) << bundle << " lacks " << missing.size() << " clips, first "
                                         << (missing.empty() ? "" : *missing.begin()) << " .. "
                                         << (missing.empty() ? "" : *missing.rbegin());
        }
    }
}

TEST_F(PlayerContent, BodyAndRoleCreationClipsAreInTheirBundles) {
    std::set<std::string> body = BodyClips();
    // BodyClips doesn't form these three names, but the body bundle has to hold them as well.
    body.insert({"a_tps_boy_level01", "a_tps_boy_ground_stand_winner", "a_tps_boy_ground_stand_loser"});
    // Comparing with an empty set, instead of testing for emptiness, makes a failure print the
    // missing names.
    EXPECT_EQ(Missing(body, Objects(Bundle("Animations", "a_boy", "animation"))), std::set<std::string>{});

    std::set<std::string> creation{"a_tps_tool_hand_stand_idle"};
    for (const char* sex : {"boy", "girl"}) {
        creation.insert(std::string("a_tps_") + sex + "_ground_stand_idle");
        // The pose index is the chosen suit's index among its sex's suits (suit id = sex x 10 + index).
        const nlohmann::json rows2 = Table("rolecreate.json");
        // The rows aren't filtered by sex, so every index found in the table is asked for both. A
        // row with suit 12 needs a_tps_boy_pose2 as well as a_tps_girl_pose2.
        for (const auto& row : rows2["rows"])
            creation.insert(std::string("a_tps_") + sex + "_pose" + std::to_string(int(row["SuitId"]) % 10));
    }
    EXPECT_EQ(Missing(creation, Objects(Bundle("Animations", "a_createrole", "animation"))), std::set<std::string>{});
}

/// The slot a model name encodes, as the item bag reads it (0: none).
int SlotOf(std::string name) {
    // The name is a copy, so it can be lowered in place. The cast matters: tolower is undefined
    // for negative values, which a plain char outside ASCII can have.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool ammo = name.find("ammo") != std::string::npos;
    // The first key found in the name wins, so the order of this list decides for a name that
    // holds two of them. A name with righthand gives 8, or 31 if ammo also occurs anywhere in it.
    const std::pair<const char*, int> keys[] = {{"hair", 1},
                                                {"coat", 2},
                                                {"pants", 3},
                                                {"shoes", 4},
                                                {"bag", 5},
                                                {"face", 6},
                                                {"mount", 14},
                                                {"righthand", ammo ? 31 : 8},
                                                {"lefthand", ammo ? 30 : 7},
                                                {"cap", 9},
                                                {"facial", 10},
                                                {"gloves", 11},
                                                {"arm", 13}};
    for (const auto& [key, slot] : keys)
        if (name.find(key) != std::string::npos) return slot;
    return 0;
}

TEST_F(PlayerContent, HeldModelsCarryTheirSlotAndPointsInBothViews) {
    // Points into itemTable, which therefore has to outlive the map. If an ItemId occurs twice,
    // the later row is used.
    std::map<int, const nlohmann::json*> items;
    const nlohmann::json itemTable = Table("item.json");
    for (const auto& row : itemTable["rows"]) items[row["ItemId"]] = &row;
    const nlohmann::json equipment = Table("equipment.json");
    int held = 0;
    for (const auto& row : equipment["equipment"]) {
        const std::string model = row["ModelName"];
        const auto item = items.find(row["ItemId"]);
        // Rows without a model, or whose item isn't in the item table, have nothing to check and
        // are passed over.
        if (model.empty() || item == items.end()) continue;
        const int type = (*item->second)["TypeId"];
        const int slot = SlotOf(model);
        EXPECT_NE(slot, 0) << model << " names no slot";
        const bool hand = slot == 7 || slot == 8 || slot == 12;
        // Worn parts are skinned to the skeleton; the others hang on a bone as models of their own.
        const bool skinned = slot <= 4 || slot == 6 || slot == 11 || slot == 13;
        // Models that aren't held exist in one bundle, without an fps_ twin, and are checked
        // either as a skinned part or as a model with a renderer of its own.
        if (!hand) {
            const auto bundle = Bundle("Models", model, "fbx");
            const auto objects = Objects(bundle);
            ASSERT_FALSE(objects.empty()) << model;
            if (skinned) {
                EXPECT_TRUE(IsSkinnedPart(bundle, model)) << model;
            } else {
                EXPECT_NE(MainTemplate(bundle).find("MeshRenderer"), std::string::npos) << model;
            }
            continue;
        }
        // A held model needs two bundles, one for each view. For each, the skinned renderer and
        // the light point are required, and weapons need two more points.
        for (const std::string& name : std::vector<std::string>{model, "fps_" + model}) {
            const auto bundle = Bundle("Models", name, "fbx");
            ASSERT_FALSE(Objects(bundle).empty()) << name;
            ++held;
            const std::string xml = MainTemplate(bundle);
            EXPECT_NE(xml.find("SkinnedMeshRenderer"), std::string::npos) << name;
            EXPECT_NE(xml.find("name=\"lightpoint\""), std::string::npos) << name;
            if (type == WEAPON) {
                for (const char* point : {"shootpoint", "risingstar"})
                    EXPECT_NE(xml.find(point), std::string::npos) << name << " has no " << point;
            }
        }
    }
    // Without this the test would pass with nothing checked if no row led to a held model.
    EXPECT_GT(held, 0);

    // Arrows ride on the hand that draws the string.
    const nlohmann::json rows3 = Table("ammunition.json");
    for (const auto& row : rows3["rows"]) {
        const int kind = row["AmmunitionType"];
        const std::string model = row["Model"];
        // Ammunition whose model names no slot isn't required to have a bundle.
        if ((kind == 6 || kind == 7) && SlotOf(model) != 0) {
            EXPECT_FALSE(MainTemplate(Bundle("Ammo", model, "fbx")).empty()) << model;
        }
    }
}

TEST_F(PlayerContent, SkeletonSuitsAndArmsAreThere) {
    const std::string skeleton = MainTemplate(Bundle("Bones", "role_bone", "template"));
    ASSERT_FALSE(skeleton.empty());
    for (const char* field :
         {"m_MixBone", "m_TweenRotHead", "m_RootBone", "m_HeadBone", "m_BodyBone", "m_WaistBone", "m_BagBone",
          "m_LeftHandBone", "m_RightHandBone", "m_LeftLegBone", "m_RightLegBone", "m_DamagePoint", "m_NamePoint",
          "m_AmmoLeftHand", "m_AmmoRightHand", "m_MountBone", "m_Skin"}) {
        const auto at = skeleton.find(std::string(field) + "=\"");
        // Has to end the test on failure, because the positions computed next would make no sense
        // without a match.
        ASSERT_NE(at, std::string::npos) << field;
        // The path's last name is an object of the skeleton.
        const auto from = at + std::strlen(field) + 2, to = skeleton.find('"', from);
        const std::string path = skeleton.substr(from, to - from);
        // For a path without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole
        // path is taken. A path a/b/c gives c.
        const std::string leaf = path.substr(path.rfind('/') + 1);
        EXPECT_NE(skeleton.find("name=\"" + leaf + "\""), std::string::npos) << field << " -> " << path;
    }
    // Each suit part and arm model is a skinned mesh of its own.
    std::vector<std::string> parts{"fps_equip_boy_arm", "fps_equip_boy_gloves"};
    std::map<int, std::string> equipmentModels;
    const nlohmann::json rows4 = Table("equipment.json");
    for (const auto& row : rows4["equipment"]) equipmentModels[row["ItemId"]] = row["ModelName"];
    const nlohmann::json rows5 = Table("rolecreate.json");
    // Each suit row names an item, and the equipment table gives that item's model. An item
    // without an equipment row makes at() throw, which fails the test.
    for (const auto& row : rows5["rows"]) parts.push_back(equipmentModels.at(row["ItemId"]));
    for (const auto& name : parts) {
        EXPECT_TRUE(IsSkinnedPart(Bundle("Models", name, "fbx"), name)) << name;
    }
}

TEST_F(PlayerContent, MuzzleEffectsComeInPairs) {
    std::set<std::string> effects;
    const nlohmann::json rows6 = Table("equipment.json");
    for (const auto& row : rows6["equipment"])
        for (const char* column : {"ShootEffect", "RisingStarShootEffect"})
            if (row.contains(column) && !row[column].get<std::string>().empty()) effects.insert(row[column]);
    EXPECT_FALSE(effects.empty());
    // The first person twin has fps_ put in after the first three characters: fx_gun would pair
    // with fx_fps_gun. Both have to be template bundles that can be read.
    for (const std::string& name : effects)
        for (const std::string& pair : {name, name.substr(0, 3) + "fps_" + name.substr(3)})
            EXPECT_FALSE(MainTemplate(Bundle("Effects", pair, "template")).empty()) << pair;
}

TEST(ClipSet, ExpandsEveryCombinationAndRejectsBadNames) {
    const JsonDoc set("set", R"({
      "lists": { "moves_tps": ["walk", "run"], "moves_fps": [] },
      "motions": { "walk": {}, "run": {}, "idle": {} },
      "clips": [
        { "name": "a_{view}_{move}_{dir}",
          "each": { "move": "@moves_{view}",
                    "dir": ["left", "right"] },
          "motion": "{move}" },
        { "name": "a_{view}_idle", "motion": "idle" } ] })");
    std::vector<std::string> names;
    // The given view fills the clip names and also the list name, so @moves_{view} becomes
    // moves_tps. Two moves and two directions give four clips, with the direction changing
    // fastest, and the idle entry adds the fifth.
    for (const auto& clip : ExpandClipSet(set.Root(), set.Root()["motions"], {{"view", "tps"}}))
        names.push_back(clip.m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"a_tps_walk_left", "a_tps_walk_right", "a_tps_run_left",
                                               "a_tps_run_right", "a_tps_idle"}));
    // An empty list leaves no combinations, so the first entry yields no clips and raises no
    // error. Just the idle clip remains.
    EXPECT_EQ(ExpandClipSet(set.Root(), set.Root()["motions"], {{"view", "fps"}}).size(), 1u) << "an empty list";

    const struct {
        const char* m_clips;
        // A piece of the expected message, looked for anywhere in the text, so the rest of the
        // wording may change freely.
        const char* m_error;
    } bad[] = {
        {R"([{ "name": "a_{nope}", "motion": "idle" }])", "unfilled"},
        {R"([{ "name": "a", "motion": "idle" }, { "name": "a", "motion": "idle" }])", "named twice"},
        {R"([{ "name": "a", "motion": "jog" }])", "no motion"},
        {R"([{ "name": "a_{m}", "each": { "m": "@missing" }, "motion": "idle" }])", "no list"},
    };
    for (const auto& [clips, error] : bad) {
        // The cases hold just the clip list; it is wrapped here with a single motion, idle, and
        // the closing brace. That is why jog has no motion to refer to.
        const JsonDoc doc("bad", std::string(R"({ "motions": { "idle": {} }, "clips": )") + clips + "}");
        try {
            ExpandClipSet(doc.Root(), doc.Root()["motions"], {});
            ADD_FAILURE() << clips;
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad:"), std::string::npos) << "names the file: " << e.what();
        }
    }
}

}  // namespace
}  // namespace Korvane::Qev::Pack
