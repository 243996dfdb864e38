#pragma once

// Recording fakes for the panel's controls and the platform pieces around it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/ErrorReport.h"
#include "app/SingleInstance.h"
#include "display/WindowCommands.h"
#include "ui/Controls.h"
#include "ui/FormLumenoTray.h"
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
    void Stop() override { running = false; }
    void Elapse() {
        if (running) {
            auto run = callback;  // the callback may restart the timer
            run();
        }
    }
};

class FakeButton : public Button {
  public:
    bool enabled = false;
    void SetEnabled(bool value) override { enabled = value; }
    bool Enabled() const override { return enabled; }
};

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
    std::vector<std::string>* journal = nullptr;

    std::int32_t Left() const override { return left; }
    std::int32_t Top() const override { return top; }
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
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
    std::uint32_t messagePos = 0;
    Rect notificationArea{1200, 728, 1366, 768};
    Point cursor{1300, 750};
    ShiftState keyboard;
    bool modal = false;
    std::optional<std::size_t> menuChoice;
    std::vector<std::string> journal;  // menu sequence, NotifyIcon calls
    std::function<void()> whileProcessingMessages;

    void PointAt(std::int32_t x, std::int32_t y) {
        messagePos = static_cast<std::uint32_t>(x & 0xFFFF) | (static_cast<std::uint32_t>(y) << 16);
    }

    ShiftState KeyboardShiftState() override { return keyboard; }
    std::uint32_t MessagePos() override { return messagePos; }
    Rect NotificationAreaRect() override { return notificationArea; }
    Point CursorPos() override { return cursor; }
    std::uint32_t DoubleClickTime() override { return 500; }
    bool ModalWindowOpen() override { return modal; }
    void BringNotificationWindowToFront() override { journal.push_back("foreground"); }
    void ProcessMessages() override {
        journal.push_back("process messages");
        if (whileProcessingMessages) {
            whileProcessingMessages();
        }
    }
    std::optional<std::size_t> TrackPopupMenu(const PopupMenu& menu, Point point) override {
        journal.push_back("menu at " + std::to_string(point.x) + "," + std::to_string(point.y) +
                          (menu.items.at(7).checked ? " checked" : " unchecked"));
        return menuChoice;
    }
    void NotifyIcon(NotifyAction action, const std::string& tip) override {
        static const char* names[] = {"add", "modify", "delete"};
        journal.push_back(std::string(names[static_cast<int>(action)]) + " " + tip);
    }
};

class FakeMessages : public WindowMessages {
  public:
    std::vector<std::string> sent;
    std::vector<std::string>* journal = nullptr;
    void SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        const std::string line = std::to_string(window) + " " + std::to_string(message) + " " +
                                 std::to_string(wParam) + " " + std::to_string(lParam);
        sent.push_back(line);
        if (journal) {
            journal->push_back("send " + line);
        }
    }
};

class FakeShell : public Shell {
  public:
    std::vector<std::string> requests;
    void ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                      const std::optional<std::string>& parameters,
                      const std::optional<std::string>& directory, int showCommand) override {
        requests.push_back(std::to_string(owner) + "|" + verb + "|" + file + "|" +
                           parameters.value_or("<none>") + "|" + directory.value_or("<none>") +
                           "|" + std::to_string(showCommand));
    }
};

class FakeApplication : public ApplicationShell {
  public:
    static constexpr WindowHandle kApplicationWindow = 4242;
    std::vector<std::string> journal;
    bool comWorks = true;
    std::string title;
    std::string executable = "C:\\Program Files\\Lumeno\\LumenoTray.exe";
    std::function<void()> messageLoop;

    bool InitializeCom() override {
        journal.push_back("CoInitialize");
        return comWorks;
    }
    void UninitializeCom() override { journal.push_back("CoUninitialize"); }
    void SetShowMainForm(bool show) override {
        journal.push_back(show ? "show main" : "hide main");
    }
    void SetTitle(const std::string& value) override {
        title = value;
        journal.push_back("title " + value);
    }
    std::string Title() const override { return title; }
    WindowHandle ApplicationWindow() const override { return kApplicationWindow; }
    void HideApplicationWindow() override { journal.push_back("hide application window"); }
    void AddToolWindowStyle() override { journal.push_back("tool window"); }
    void Terminate() override { journal.push_back("terminate"); }
    std::string ExecutablePath() override { return executable; }
    void RunMessageLoop() override {
        journal.push_back("loop");
        if (messageLoop) {
            messageLoop();
        }
    }
    void ShowStartupFailure(const std::string& text) override {
        journal.push_back("failure " + text);
    }
};

class FakeSections : public NamedSections {
  public:
    bool exists = false;
    bool failCreate = false;
    bool failMap = false;
    int openSections = 0;
    std::vector<std::array<std::uint8_t, kInstanceBlockSize>> written;
    std::vector<std::string>* journal = nullptr;

    std::unique_ptr<NamedSection> Create(const std::string& name, std::uint32_t size,
                                         bool& alreadyExisted) override;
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
        shown.push_back(caption + ": " + text);
        if (whileShowing) {
            whileShowing();
        }
    }
};

}  // namespace lumeno::testing
