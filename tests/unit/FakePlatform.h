/*
 * Replaces the panel's surroundings, such as its window, tray icon, brightness source and
 * application shell, with objects whose public fields are both the test's inputs and its evidence.
 * Setters store their value, actions append a line to a list, and flags or optional texts make
 * chosen calls fail. To check order across fakes, a test points their journal pointers at one
 * vector; the tray and application fakes own a vector that can be that target. Hooks such as
 * messageLoop and whileShowing run test code in the middle of a call.
 */
#pragma once

// Recording fakes for the panel's controls and the platform pieces around it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ApplicationShell.h"
#include "app/ErrorReport.h"
#include "app/Errors.h"
#include "app/InstanceGuard.h"
#include "display/BrightnessSource.h"
#include "display/DisplayCommands.h"
#include "startup/AutoStartStore.h"
#include "ui/AddressOpener.h"
#include "ui/BrightnessPanel.h"
#include "ui/Controls.h"
#include "ui/Input.h"
#include "ui/TrayIcon.h"

namespace lumeno::testing {

// A timer driven by the test: Elapse() runs the callback as the platform would.
class FakeTimer : public Timer {
  public:
    bool running = false;
    std::uint32_t interval = 0;
    std::function<void()> callback;

    void Start(std::uint32_t intervalMs, std::function<void()> onElapsed) override {
        running = true;
        interval = intervalMs;
        callback = std::move(onElapsed);
    }
    // The callback stays stored; clearing running is what keeps a later Elapse from calling it.
    void Stop() override { running = false; }
    // Does nothing while stopped. The timer stays running afterwards, so repeated calls fire again
    // until Stop. The copy keeps the function object alive if the callback calls Start, which
    // would otherwise replace it in the middle of its own execution.
    void Elapse() {
        if (running) {
            auto run = callback;  // the callback may restart the timer
            run();
        }
    }
};

class FakeButton : public Button {
  public:
    // Starts disabled, so a test that finds it enabled knows that SetEnabled(true) was called or
    // the field was set.
    bool enabled = false;
    void SetEnabled(bool value) override { enabled = value; }
    bool Enabled() const override { return enabled; }
};

// A LinkLabel that FakeBands also hands out where a plain Label is asked for, so one fake covers
// both kinds.
class FakeLabel : public LinkLabel {
  public:
    std::string caption;
    std::string hint;
    void SetCaption(const std::string& value) override { caption = value; }
    std::string Caption() const override { return caption; }
    void SetHint(const std::string& value) override { hint = value; }
    std::string Hint() const override { return hint; }
};

class FakeWindow : public PanelWindow {
  public:
    std::int32_t left = 464, top = 182, width = 221, height = 147;
    bool visible = false;
    // Borrowed and may be null, in which case calls only change the fields. The vector must
    // outlive the window's use of it.
    std::vector<std::string>* journal = nullptr;

    std::int32_t Left() const override { return left; }
    std::int32_t Top() const override { return top; }
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    // Journaled even when the value is unchanged, as "left 464" for instance, so a test can count
    // moves as well as see where the window ended.
    void SetLeft(std::int32_t value) override {
        left = value;
        Note("left " + std::to_string(value));
    }
    void SetTop(std::int32_t value) override {
        top = value;
        Note("top " + std::to_string(value));
    }
    bool Visible() const override { return visible; }
    void Show() override {
        visible = true;
        Note("show");
    }
    void Hide() override {
        visible = false;
        Note("hide");
    }
    void BringToForeground() override { Note("foreground"); }

  private:
    void Note(const std::string& what) {
        if (journal) {
            journal->push_back(what);
        }
    }
};

class FakeTray : public TrayIconPlatform {
  public:
    Point actionPoint{1250, 748};
    Point pointer{1300, 750};
    ShiftState keyboard;
    bool modal = false;
    std::optional<std::size_t> menuChoice;
    std::vector<std::string> journal;  // menu sequence, icon and tip changes
    // Runs inside ProcessPendingEvents, so a test can change state or call back into the code
    // under test at that point.
    std::function<void()> whileProcessingEvents;

    ShiftState KeyboardShiftState() override { return keyboard; }
    Point ActionPoint() override { return actionPoint; }
    Point PointerPosition() override { return pointer; }
    std::uint32_t DoubleClickTime() override { return 500; }
    bool pressActivatesAnotherProgram = true;
    bool PressActivatesAnotherProgram() override { return pressActivatesAnotherProgram; }
    bool ModalWindowOpen() override { return modal; }
    void BringIconWindowToFront() override { journal.push_back("foreground"); }
    void ProcessPendingEvents() override {
        // Journaled before the hook, so whatever the hook causes is listed after "process events".
        journal.push_back("process events");
        if (whileProcessingEvents) {
            whileProcessingEvents();
        }
    }
    // Returns at once with the preset choice, nullopt unless the test sets one. The entry captures
    // the AutoStart check mark as it was when the menu opened, for example "menu at 1300,750
    // checked".
    std::optional<std::size_t> ShowMenu(const PopupMenu& menu, Point point) override {
        journal.push_back("menu at " + std::to_string(point.x) + "," + std::to_string(point.y) +
                          (menu.Item(MenuCommand::AutoStart).checked ? " checked" : " unchecked"));
        return menuChoice;
    }
    void ShowIcon(const std::string& tip) override { journal.push_back("add " + tip); }
    void ChangeTip(const std::string& tip) override { journal.push_back("modify " + tip); }
    void RemoveIcon() override { journal.push_back("delete"); }
};

// A display whose level the test sets; every write recorded, failures injected.
class FakeBrightness : public BrightnessSource {
  public:
    std::int32_t level = 50;
    std::optional<std::string> readFailure;   // ReadLevel raises EConvertError with this text
    std::optional<std::string> writeFailure;  // WriteLevel raises Exception with this text
    bool noDisplay = false;                   // both raise ENoBrightnessInstance
    int reads = 0;
    std::vector<std::int32_t> writes;
    bool watchesAtNoCost = false;
    std::function<void(std::int32_t)> watcher;  // set while watched
    std::vector<std::string> watching;          // "start", "stop" in order

    // A second start without a stop replaces the earlier watcher, but both appear in watching, so
    // a test can detect the unbalanced call.
    void StartWatching(std::function<void(std::int32_t)> onChanged) override {
        watching.push_back("start");
        watcher = std::move(onChanged);
    }
    void StopWatching() override {
        watching.push_back("stop");
        watcher = nullptr;
    }
    bool WatchesAtNoCost() const override { return watchesAtNoCost; }
    // A change made elsewhere, reported as the source would.
    void ChangeElsewhere(std::int32_t value) {
        // The level changes before the watcher runs, so a ReadLevel made from inside the watcher
        // sees the new value. With no watcher the change is silent and only the next read shows
        // it.
        level = value;
        if (watcher) {
            watcher(value);
        }
    }

    std::int32_t ReadLevel() override {
        // Counted before any failure, so reads gives the attempts and not just the successes.
        // noDisplay takes precedence over readFailure when both are set.
        ++reads;
        if (noDisplay) {
            throw ENoBrightnessInstance();
        }
        if (readFailure) {
            throw EConvertError(*readFailure);
        }
        return level;
    }
    // A failing write throws before anything is stored, so writes holds only the successful ones
    // and level keeps its old value. A successful write does not call the watcher; only
    // ChangeElsewhere does.
    void WriteLevel(std::int32_t value) override {
        if (noDisplay) {
            throw ENoBrightnessInstance();
        }
        if (writeFailure) {
            throw Exception(*writeFailure);
        }
        writes.push_back(value);
        level = value;
    }
};

class FakeDisplay : public DisplayCommands {
  public:
    std::vector<std::string>* journal = nullptr;
    std::vector<std::string> commands;
    void TurnOffMonitor() override { Note("turn off monitor"); }
    void StartScreenSaver() override { Note("start screen saver"); }
    void OpenScreenSaverSettings() override { Note("open screen-saver settings"); }

  private:
    // commands is filled in either case; the journal adds the same text to a sequence shared with
    // other fakes.
    void Note(const std::string& what) {
        commands.push_back(what);
        if (journal) {
            journal->push_back(what);
        }
    }
};

class FakeAutoStart : public AutoStartStore {
  public:
    bool on = false;
    std::string program;                 // what the last TurnOn registered
    std::optional<std::string> refusal;  // TurnOn raises Exception with this text
    std::vector<std::string> log;

    // Queries are logged too, so a test comparing the whole log must expect an "is on" entry for
    // each check.
    bool IsOn() override {
        log.push_back("is on");
        return on;
    }
    void TurnOn(const std::string& programPath) override {
        log.push_back("turn on " + programPath);
        // The attempt is logged first, then a refusal leaves on and program untouched, as when
        // registration fails before taking effect.
        if (refusal) {
            throw Exception(*refusal);
        }
        on = true;
        program = programPath;
    }
    void TurnOff() override {
        // program keeps the last registered path after this, so on alone tells whether auto-start
        // is active.
        log.push_back("turn off");
        on = false;
    }
};

class FakeGuard : public InstanceGuard {
  public:
    bool heldElsewhere = false;
    bool fails = false;
    std::vector<std::string>* journal = nullptr;
    bool Acquire() override {
        // Journaled ahead of the outcome, so the attempt shows up even when it throws or returns
        // false. fails wins over heldElsewhere.
        if (journal) {
            journal->push_back("guard");
        }
        if (fails) {
            throw Exception("guard failed");
        }
        return !heldElsewhere;
    }
};

class FakeOpener : public AddressOpener {
  public:
    std::vector<std::string> opened;
    void OpenAddress(const std::string& address) override { opened.push_back(address); }
};

class FakeApplication : public ApplicationShell {
  public:
    std::vector<std::string> journal;
    bool initializes = true;
    std::string title;
    std::string executable = "C:\\Program Files\\Lumeno\\LumenoTray.exe";
    // ExecutablePath raises Exception with this text (a path the system's texts cannot hold).
    std::optional<std::string> executableRefusal;
    std::function<void()> messageLoop;

    bool Initialize() override {
        journal.push_back("initialize");
        return initializes;
    }
    void Uninitialize() override { journal.push_back("uninitialize"); }
    void SetShowMainForm(bool show) override {
        journal.push_back(show ? "show main" : "hide main");
    }
    void SetTitle(const std::string& value) override {
        title = value;
        journal.push_back("title " + value);
    }
    std::string Title() const override { return title; }
    void HideApplicationWindow() override { journal.push_back("hide application window"); }
    void RemoveTaskbarButton() override { journal.push_back("no taskbar button"); }
    // Only recorded: it does not end messageLoop, which returns when the test's own function does.
    void Terminate() override { journal.push_back("terminate"); }
    std::string ExecutablePath() override {
        if (executableRefusal) {
            throw Exception(*executableRefusal);
        }
        return executable;
    }
    // Derived from executable without looking at executableRefusal, so the module name stays
    // available while ExecutablePath throws.
    std::string ModuleFileName() override { return ModuleName(executable); }
    void RunMessageLoop() override {
        journal.push_back("loop");
        // Without a hook the loop ends immediately, which lets a test run startup and shutdown
        // straight through. With one, the hook's effects are journaled between "loop" and what
        // follows.
        if (messageLoop) {
            messageLoop();
        }
    }
    void ShowStartupFailure(const std::string& text) override {
        journal.push_back("failure " + text);
    }
};

class FakeAbout : public AboutWindows {
  public:
    int shown = 0;
    void ShowModal() override { ++shown; }
};

class FakeBoxes : public MessageBoxes {
  public:
    std::vector<std::string> shown;
    std::function<void()> whileShowing;
    void ShowError(const std::string& caption, const std::string& text) override {
        // Recorded before the hook, so an error raised while this box is open comes after it in
        // shown. Caption "Lumeno Tray" with text "guard failed" is stored as "Lumeno Tray: guard
        // failed".
        shown.push_back(caption + ": " + text);
        if (whileShowing) {
            whileShowing();
        }
    }
};

}  // namespace lumeno::testing
