/*
 * Checks reading and setting the display brightness through WMI's late-bound automation objects,
 * with FakeWmi in their place. GetBrightness connects, queries, enumerates the instances and
 * converts the level to an integer. SetBrightness first finds the instance name in the same way,
 * then connects again and calls the method on the object with that name. The fake logs each call,
 * can be told to fail at a chosen step and counts live objects, which have to be back at 0 after
 * success and failure alike.
 */
#include "rules/WmiBrightness.h"

#include <gtest/gtest.h>

#include "FakeWmi.h"
#include "rules/LateBinding.h"

namespace lumeno::win32 {
namespace {

using testing::FakePanel;
using testing::FakeWmi;
using testing::InjectedFailure;
using testing::NullValue;

// Next appears twice for one panel: the first call delivers it and the second finds the end. The
// last test of the file compares against this list too.
const std::vector<std::string> kReadCalls = {
    "Create(5)",
    "ConnectServer(localhost,root\\WMI,,)",
    "ExecQuery(SELECT * FROM WmiMonitorBrightness,WQL,32)",
    "_NewEnum",
    "Next",
    "CurrentBrightness",
    "Next",
};

TEST(Brightness, ReadWithOnePanelMakesSevenCallsAndReleasesEverything) {
    FakeWmi wmi;
    wmi.panels = {{"DISPLAY\\LEN\\1", 70}};
    EXPECT_EQ(GetBrightness(wmi), 70);
    // Only four of the seven are invocations with flags: ConnectServer, ExecQuery, _NewEnum and
    // CurrentBrightness. Create and Next do not appear in invokeFlags.
    EXPECT_EQ(wmi.calls, kReadCalls);
    // Methods for calls with arguments, method-or-property-get for the argument-less reads.
    EXPECT_EQ(wmi.invokeFlags, (std::vector<std::uint16_t>{1, 1, 3, 3}));
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST(Brightness, ChangeWithOnePanelMakesElevenCallsOverTwoConnections) {
    FakeWmi wmi;
    wmi.panels = {{"DISPLAY\\LEN\\1", 70}};
    SetBrightness(wmi, 40);
    // The first seven calls find the instance name, the last four connect afresh and set the
    // level. The name goes into the object path with its backslashes doubled.
    const std::vector<std::string> expected = {
        "Create(5)",
        "ConnectServer(localhost,root\\WMI,,)",
        "ExecQuery(SELECT * FROM WmiMonitorBrightness,WQL,32)",
        "_NewEnum",
        "Next",
        "InstanceName",
        "Next",
        "Create(5)",
        "ConnectServer(localhost,root\\WMI,,)",
        "Get(WmiMonitorBrightnessMethods.InstanceName=\"DISPLAY\\\\LEN\\\\1\")",
        "WmiSetBrightness(0,&40)",
    };
    EXPECT_EQ(wmi.calls, expected);
    EXPECT_EQ(wmi.setLevels, std::vector<std::int32_t>{40});
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST(Brightness, LastInstanceEnumeratedWins) {
    FakeWmi wmi;
    wmi.panels = {{"first", 30}, {"second", 80}};
    EXPECT_EQ(GetBrightness(wmi), 80);
    // Reading and writing have to settle on the same panel: the level read is the second one's 80,
    // and only the second one is set.
    SetBrightness(wmi, 50);
    EXPECT_EQ(wmi.setPaths,
              std::vector<std::string>{"WmiMonitorBrightnessMethods.InstanceName=\"second\""});
}

TEST(Brightness, InstanceNameEscapesBackslashesOnly) {
    FakeWmi wmi;
    wmi.panels = {{"A\\\\B\"C", 10}};  // two backslashes and a quote
    // Each of the two backslashes is doubled, giving four, while the quote passes through
    // unescaped.
    EXPECT_EQ(GetMonitorInstanceName(wmi), "A\\\\\\\\B\"C");
    // 27 characters for the class, 1 for the dot, 12 for the property, then the equals sign and
    // the opening quote: 42.
    EXPECT_EQ(std::string(kMethodsPathPrefix).size(), 42u);
    EXPECT_EQ(EscapeBackslashes("\\x\\"), "\\\\x\\\\");
}

TEST(Brightness, NoInstanceGivesEmptyNameAnEmptyQuotedPathAndAClearReadError) {
    FakeWmi wmi;
    EXPECT_EQ(GetMonitorInstanceName(wmi), "");
    // With no instance the name is empty, but SetBrightness does not stop there: it still asks for
    // the object, and it is up to WMI to refuse the path.
    SetBrightness(wmi, 50);
    EXPECT_EQ(wmi.setPaths,
              std::vector<std::string>{"WmiMonitorBrightnessMethods.InstanceName=\"\""});
    try {
        GetBrightness(wmi);
        FAIL() << "no error";
    } catch (const ENoBrightnessInstance& e) {
        EXPECT_STREQ(e.what(), "No display reports its brightness level");
    }
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST(Brightness, NoInstanceFailureFromGetReachesTheCaller) {
    FakeWmi wmi;
    wmi.invokeFailures["Get"] = {kDISP_E_EXCEPTION,
                                 {kWBEM_E_NOT_FOUND, "SWbemServicesEx", "", "", 0}};
    try {
        SetBrightness(wmi, 50);
        FAIL() << "no error";
    } catch (const EOleException& e) {
        // The report has no description and the fake no system text for this code, so the message
        // falls back to the code in hexadecimal.
        EXPECT_STREQ(e.what(), "OLE error 80041002");
        EXPECT_EQ(e.ErrorCode(), kWBEM_E_NOT_FOUND);
        EXPECT_EQ(e.Source(), "SWbemServicesEx");
    }
    // Get failed, so the call that sets the level was not reached.
    EXPECT_TRUE(wmi.setLevels.empty());
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST(Brightness, LevelsGoToWmiUnchanged) {
    // The level is neither clamped nor refused: -5 and 250 arrive as they are, so any limit has to
    // be applied before the call.
    for (const std::int32_t level : {-5, 0, 37, 100, 250}) {
        FakeWmi wmi;
        wmi.panels = {{"p", 0}};
        SetBrightness(wmi, level);
        EXPECT_EQ(wmi.setLevels, std::vector<std::int32_t>{level});
    }
}

TEST(Brightness, NextFailingAfterOneElementKeepsThatElementsLevel) {
    FakeWmi wmi;
    wmi.panels = {{"a", 60}, {"b", 90}};
    // The first Next delivers 60 and the second fails. The failure ends the enumeration like a
    // normal end, without an error, so the 90 is not read.
    wmi.nextFailsAfter = 1;
    EXPECT_EQ(GetBrightness(wmi), 60);
    EXPECT_EQ(wmi.CountCalls("Next"), 2u);
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST(Brightness, LevelReadAsTextConverts) {
    FakeWmi wmi;
    wmi.panels = {{"a", std::string("45")}};
    EXPECT_EQ(GetBrightness(wmi), 45);
}

// One way for a read to fail, with the error expected. The arrange member is a plain function
// pointer, so its lambdas cannot capture and work only on the FakeWmi passed in.
struct FailureCase {
    const char* name;
    void (*arrange)(FakeWmi&);
    const char* message;
    const char* kind;
};

const FailureCase kFailures[] = {
    {"progid unresolved",
     [](FakeWmi& w) {
         w.progIdStatus = kCO_E_CLASSSTRING;
         // Trailing spaces, line ends and full stops are cut from system texts before they become
         // the message.
         w.systemMessages[kCO_E_CLASSSTRING] = "Invalid class string.  \r\n";
     },
     "Invalid class string", "EOleSysError"},
    {"locator not created, no system text",
     [](FakeWmi& w) { w.createStatus = kREGDB_E_CLASSNOTREG; }, "OLE error 80040154",
     "EOleSysError"},
    {"unknown member", [](FakeWmi& w) { w.lookupFailures["ExecQuery"] = kDISP_E_UNKNOWNNAME; },
     "Method 'ExecQuery' not supported by automation object", "EOleError"},
    {"name look-up fails otherwise",
     [](FakeWmi& w) {
         // Only kDISP_E_UNKNOWNNAME gives the "not supported" message; another look-up status is
         // reported with its system text.
         w.lookupFailures["_NewEnum"] = kE_ACCESSDENIED;
         w.systemMessages[kE_ACCESSDENIED] = "Access is denied.\r\n";
     },
     "Access is denied", "EOleSysError"},
    {"exception report with description",
     [](FakeWmi& w) {
         // Cutting goes on through mixed full stops and spaces, so " . ." and the line end all
         // disappear and "Not found" is left.
         w.invokeFailures["ConnectServer"] = {
             kDISP_E_EXCEPTION, {kWBEM_E_NOT_FOUND, "src", "Not found . .\r\n", "h", 7}};
     },
     "Not found", "EOleException"},
    {"exception report without description uses the system text",
     [](FakeWmi& w) {
         // This description is nothing but spaces and full stops. Trimmed, it is empty and counts
         // as missing, so the system text takes over.
         w.invokeFailures["ExecQuery"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "  ..", "", 0}};
         w.systemMessages[kE_FAIL] = "Unspecified error\r\n";
     },
     "Unspecified error", "EOleException"},
    {"exception report without any text",
     [](FakeWmi& w) {
         w.invokeFailures["CurrentBrightness"] = {kDISP_E_EXCEPTION,
                                                  {kWBEM_E_NOT_FOUND, "", "", "", 0}};
     },
     "OLE error 80041002", "EOleException"},
    {"call fails with another status",
     [](FakeWmi& w) {
         // Without kDISP_E_EXCEPTION there is no exception report to use, so the error is an
         // EOleSysError made from the status itself.
         w.invokeFailures["ExecQuery"] = {kDISP_E_MEMBERNOTFOUND, {}};
         w.systemMessages[kDISP_E_MEMBERNOTFOUND] = "Member not found.";
     },
     "Member not found", "EOleSysError"},
    {"enumerator interface refused", [](FakeWmi& w) { w.queryEnumStatus = kE_NOINTERFACE; },
     "OLE error 80004002", "EOleSysError"},
    {"null level",
     [](FakeWmi& w) {
         // Null is not the same as an empty variant: it cannot become text and raises the cast
         // error, whereas VariantToText turns an empty one into "".
         w.panels = {{"a", NullValue{}}};
     },
     "Could not convert variant of type (Null) into type (String)", "EVariantTypeCastError"},
    {"level not an integer",
     [](FakeWmi& w) {
         w.panels = {{"a", std::string("abc")}};
     },
     "'abc' is not a valid integer value", "EConvertError"},
    {"second panel fails mid-enumeration",
     [](FakeWmi& w) {
         // The good level of the first panel does not rescue the read: a level that cannot be
         // converted ends it with an error, unlike a failing Next.
         w.panels = {{"a", 50}, {"b", std::string("7.5")}};
     },
     "'7.5' is not a valid integer value", "EConvertError"},
};

TEST(Brightness, EveryFailureBecomesItsErrorAndReleasesEveryObject) {
    for (const FailureCase& c : kFailures) {
        FakeWmi wmi;
        // Set before arrange runs, so that a case can replace the panel, and so that cases failing
        // at CurrentBrightness have an element to reach.
        wmi.panels = {{"a", 50}};
        c.arrange(wmi);
        try {
            GetBrightness(wmi);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
            // The catch takes the common base class, so the kind is what tells the error types
            // apart.
            EXPECT_STREQ(e.Kind(), c.kind) << c.name;
        }
        EXPECT_EQ(wmi.liveObjects, 0) << c.name;
    }
}

TEST(Brightness, FailingChangeReleasesEveryObject) {
    FakeWmi wmi;
    wmi.panels = {{"a", 50}};
    // Fails at the last step of a change, when the objects of the second connection are in use.
    wmi.invokeFailures["WmiSetBrightness"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "Refused.", "", 0}};
    EXPECT_THROW(SetBrightness(wmi, 30), EOleException);
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST(Variant, TextForms) {
    EXPECT_EQ(VariantToText(Variant::I4(-3)), "-3");
    EXPECT_EQ(VariantToText(Variant()), "");
    EXPECT_EQ(VariantToText(Variant::Bool(true)), "True");
    try {
        VariantToText(Variant::OtherType("Date"));
        FAIL();
    } catch (const EVariantTypeCastError& e) {
        EXPECT_STREQ(e.what(), "Could not convert variant of type (Date) into type (String)");
    }
}

TEST(Brightness, TheSourceReadsAndWritesThroughTheRoutines) {
    FakeWmi wmi;
    wmi.panels = {{"DISPLAY\\LEN\\1", 70}};
    WmiBrightnessSource source(wmi);
    EXPECT_EQ(source.ReadLevel(), 70);
    EXPECT_EQ(wmi.calls, kReadCalls);
    source.WriteLevel(40);
    EXPECT_EQ(wmi.setLevels, std::vector<std::int32_t>{40});
    // 7 calls for the read and 11 for the change make 18: the write opens its own connections and
    // reuses nothing from the read.
    EXPECT_EQ(wmi.calls.size(), kReadCalls.size() + 11);
    EXPECT_EQ(wmi.liveObjects, 0);
}

}  // namespace
}  // namespace lumeno::win32
