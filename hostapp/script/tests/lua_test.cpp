/*
 * Drives the host through Lua snippets and checks what scripts see: values, errors, warnings and
 * message boxes. Run answers an empty string when a chunk finishes and the error text otherwise,
 * so a Lua assert that fails shows up as the actual value of the EXPECT_EQ around it. Each Run has
 * a LuaHost of its own, so Lua locals end with it, while the scene and the recorded messages last
 * until the fixture resets them. The last test starts the host's executable as a separate process
 * instead.
 */
#include "hostapp/script/LuaHost.h"
#include "hostapp/tests/HostFixture.h"

namespace {
using LuaTest = HostTest;

// Follows values from Lua into a plug-in object and back: plain parameters, a colour, a list,
// interface functions and a reference to a node. Interface functions are called both with a dot
// and with a colon, and both forms must work. At the end the referenced node is deleted, and the
// parameter must then read nil, not a dead node.
TEST_F(LuaTest, ObjectsPropertiesAndInterfaces) {
    EXPECT_EQ(Run(R"(
        local n = host.create("Test Box")
        assert(n.name == "TestBox01", n.name)
        local o = n.object
        assert(o.size == 10)
        o.size = 25; o.segs = 3; o.flag = true; o.tint = {0, 1, 0}
        assert(o.size == 25 and o.segs == 3 and o.flag == true and o.tint[2] == 1)
        assert(n.segs == 3)  -- a node reaches its object's parameters
        o.list = {1, 2, 3}
        assert(#o.list == 3 and o.list[3] == 3)
        local p = o.testops.scaled({1, 2, 3}, 2)
        assert(p[1] == 2 and p[3] == 6)
        o.testops.setCount(7)
        assert(o.testops:count() == 7)
        assert(o.testops.maybe(0) == nil)
        local t = host.create("Test Box")
        o.target = t
        assert(o.target == t)
        t:delete()
        assert(o.target == nil)
    )"), "");
}

// Lua tables count from 1, but the corner numbers inside a face count from 0. With a turn of 90
// degrees about z and a scale of 2, the first row of m.tm is about (0, 2, 0), hence tm[1][2] is 2;
// the fourth row is the position, hence tm[4][1] is 1. At frame 5 the position must lie strictly
// between the 1 it started from and the 10 keyed at frame 10, with no exact curve asked for.
TEST_F(LuaTest, TransformsMeshesAndUndo) {
    EXPECT_EQ(Run(R"(
        local n = host.create("Test Box")
        n.position = {1, 2, 3}
        n.rotation = {0, 0, 90}
        n.scale = {2, 2, 2}
        local m = host.mesh(n)
        assert(#m.verts == 4 and #m.faces == 2)
        local f = m.faces[2]
        assert(f[1] == 2 and f[2] == 3 and f[3] == 0, "0-based indices")
        assert(f.hidden == true and f.mat == 3 and #f.vis == 3)
        assert(#m.sel == 2 and m.sel[1] == false)
        assert(math.abs(m.tm[1][2] - 2) < 1e-5 and m.tm[4][1] == 1, "4 rows of 3")
        n:addModifier(host.new("Test Lift"))
        assert(host.mesh(n).verts[1][3] == 2)
        n.object.size = 30
        assert(host.undo() and n.object.size == 10)
        assert(host.redo() and n.object.size == 30)
        n:setPositionKey(10, {10, 0, 0})
        host.time = 5
        assert(n.position[1] > 1 and n.position[1] < 10)
    )"), "");
}

// The answer is queued in one Run and used after that LuaHost is gone, so the queue must belong to
// the host and not to the Lua state.
TEST_F(LuaTest, MessageBoxesAreAnsweredFromTheQueue) {
    EXPECT_EQ(Run(R"(
        host.answer("No")
        local ms = host.messages()
        assert(#ms == 0)
    )"), "");
    // Takes the queued "No"; the buttons and icon given here are what the second script reads back
    // as names.
    EXPECT_EQ(MessageBox(nullptr, "Sure?", "Warning!", MB_YESNO | MB_ICONWARNING), IDNO);
    // The queue is empty by now, so the box gets its default answer, OK.
    EXPECT_EQ(MessageBox(nullptr, "Done", "Info", MB_OK), IDOK);
    EXPECT_EQ(Run(R"(
        local ms = host.messages()
        assert(#ms == 2)
        assert(ms[1].text == "Sure?" and ms[1].caption == "Warning!" and ms[1].buttons == "YesNo")
        assert(ms[1].icon == "warning" and ms[1].answer == "No" and ms[2].answer == "OK")
    )"), "");
}

// Each message is searched for as a part of the error, so a case can give just the telling piece.
// Where it starts with "test:2:" or "test:3:", the line breaks in the code put the failing
// statement on that line, which checks the reported line number as well.
TEST_F(LuaTest, ErrorsNameWhatWentWrong) {
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"host.create('Nope')", "test:1: host.create: unknown class \"Nope\""},
        {"host.create('Test Lift')", "use host.new"},
        {"host.create('Test Box').object.nope = 1", "Test Box has no property 'nope' (its parameters: size"},
        {"local o = host.create('Test Box').object\no.segs = 2.5", "test:2: Test Box.segs expects an integer, got 2.5"},
        {"host.create('Test Box').object.size = 'big'", "Test Box.size expects a number, got string \"big\""},
        {"host.create('Test Box').position = {1, 2}", "node.position expects a table of three numbers"},
        {"host.create('Test Box').object.testops.scaled({1,2,3})", "testops.scaled expects 2 arguments (p, f), got 1"},
        {"host.create('Test Box').object.testops.nothing()", "interface testops has no function 'nothing'"},
        {"local n = host.create('Test Box')\nn:delete()\nprint(n.name)", "test:3: node: the object has been deleted"},
        {"host.create('Test Box').object.mtl = host.create('Test Box')", "Test Box.mtl expects a material"},
        {"local n = host.create('Test Box')\nn.object.target = n", "cannot set Test Box.target: it would make a loop"},
        {"host.answer('Maybe')", "host.answer expects \"Yes\", \"No\", \"OK\" or \"Cancel\""},
        {"host.mesh(42)", "host.mesh expects a node or an object, got 42"},
        // Values no parameter, frame or colour can hold are refused with what would be taken.
        {"host.create('Test Box').object.size = 0/0", "Test Box.size expects a number from 0 to 1000, got nan"},
        {"host.create('Test Box').object.segs = 1e20", "Test Box.segs expects an integer from -2147483648 to 2147483647"},
        {"host.create('Test Box').object.tint = {255, 128, 0}",
         "Test Box.tint expects a colour {r, g, b} with components from 0 to 1, got {255, 128, 0}"},
        {"host.background = {0.5, 0/0, 0}", "host.background expects a colour {r, g, b} with components from 0 to 1"},
        {"host.evaluate(host.create('Test Box'), 1e30)",
         "host.evaluate frame 1e+30 lies outside the frames the host holds (-13421772 to 13421772)"},
        {"host.create('Test Box'):setPositionKey(2147483647, {1, 2, 3})",
         "node:setPositionKey frame 2147483647 lies outside the frames the host holds"},
        {"host.time = -1e9", "host.time frame -1000000000 lies outside the frames the host holds"},
        {"error('plain')", "test:1: plain"},
        {"host.create('Test Box'):addModifier('Test Material')", "\"Test Material\" is a material, not a modifier"},
        {"host.create('Test Box'):addModifier('Nope')", "node:addModifier: unknown class \"Nope\""},
        {"host.create('Test Box'):addModifier(host.new('Test Material'))", "expects a modifier (host.new("},
    };
    for (const Case& c : cases) {
        // Code that unexpectedly succeeds gives an empty error, in which no message is found, so
        // it fails the case too.
        std::string err = Run(c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.code << "\n  gave: " << err;
    }
}

// A number outside a parameter's range is clamped, as the panel's spinner
// would, and the script is told where, what it asked for and what it got;
// a colour outside 0 to 1 (counted 0 to 255) is refused.
TEST_F(LuaTest, OutOfRangeValuesAreClampedWithAWarningAndColoursOutsideZeroToOneRefused) {
    ::testing::internal::CaptureStderr();
    const std::string error = Run(R"(
        local o = host.create('Test Box').object
        o.segs = 50
        o.size = 2500.5
        o.segs = 5; o.size = 1000                    -- within the range, bounds included: no word
        for i = 1, 3 do o.segs = 0 end               -- one warning for the loop
        assert(o.segs == 1)
        local w = host.status().warnings
        assert(#w == 3, #w)
        assert(w[1] == 'test:3: warning: Test Box.segs = 50 is outside its range (1 to 10); set to 10', w[1])
        assert(w[2] == 'test:4: warning: Test Box.size = 2500.5 is outside its range (0 to 1000); set to 1000', w[2])
        assert(w[3] == 'test:6: warning: Test Box.segs = 0 is outside its range (1 to 10); set to 1', w[3])
        local ok, err = pcall(function() o.tint = {255, 128, 0} end)
        assert(not ok and err:find('Test Box.tint expects a colour {r, g, b} with components from 0 to 1, ' ..
                                   'got {255, 128, 0} (divide 0 to 255 values by 255)', 1, true), err)
        assert(o.tint[1] == 1 and o.tint[2] == 0.5, 'the colour is left as it was')
        o.tint = {0, 1, 0.5}
        assert(#host.status().errors == 0)
    )");
    // Ends the capture begun above; the warnings must reach stderr as well as host.status().
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "");
    EXPECT_NE(log.find("test:3: warning: Test Box.segs = 50"), std::string::npos) << log;
    const struct {
        const char* code;
        const char* message;
    } refused[] = {
        {"host.background = {0, 0, 300}", "host.background expects a colour {r, g, b} with components from 0 to 1"},
        {"host.ambient = {-1, 0, 0}", "got {-1, 0, 0}"},
        {"host.create('Free Camera')\nhost.render{camera = 'Camera01', width = 4, height = 4, ambient = {2, 2, 2}}",
         "host.render ambient expects a colour"},
    };
    for (const auto& c : refused) EXPECT_NE(Run(c.code).find(c.message), std::string::npos) << c.code;
}

// A modifier is added as made by host.new or by its class name; either way
// the answer is the modifier, to be set up.
TEST_F(LuaTest, ModifiersAreAddedAsObjectsOrByClassName) {
    // The == tests need two Lua values for the same modifier to compare equal, however each was
    // obtained.
    EXPECT_EQ(Run(R"(
        local n = host.create('Test Box')
        local lift = n:addModifier('Test Lift')
        assert(lift.className == 'Test Lift' and n.modifiers[1] == lift)
        local other = host.new('Test Lift')
        assert(n:addModifier(other) == other and #n.modifiers == 2)
    )"), "");
}

// Covers the command line's run command from outside: the script's argument, its output, the
// error's place and the exit status.
TEST_F(LuaTest, CardelhostRunReportsFileLineAndExitsNonZero) {
    std::string dir = ::testing::TempDir();
    std::string script = dir + "/fails.lua";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("print('ok ' .. arg[1])\nlocal x = host.create('Missing')\n", f);
    std::fclose(f);
    // popen reads standard output alone, so 2>&1 brings the error text into the same pipe.
    std::string cmd = std::string(CARDELHOST_EXE) + " --plugins " TEST_PLUGIN_DIR " run " + script + " one 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // Called after the loop has read to the end of the output; the status covers the whole run.
    int status = pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("ok one"), std::string::npos) << out;
    EXPECT_NE(out.find(script + ":2: host.create: unknown class \"Missing\""), std::string::npos) << out;
}
}  // namespace
