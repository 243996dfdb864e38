/*
 * Answers a small part of the WMI brightness automation interface from the kernel's backlight
 * directories. CoCreateInstance gives a Locator, whose ConnectServer gives Services. From there
 * ExecQuery leads through ObjectSet, EnumObject and InstanceEnumerator to a BrightnessInstance for
 * reading, and Get leads to a MethodsObject for writing. The device list is fixed when the query
 * runs, but brightness values are read from the files at each call. The session object is passed
 * along by reference and must outlive the objects that hold it.
 */
#include "backend/BacklightAutomation.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "backend/Backlight.h"
#include "backend/DispatchObject.h"
#include "backend/SystemMessageTable.h"
#include "backend/UniqueFd.h"
#include "display/Brightness.h"

namespace lumeno::linux_backend {

namespace {

// {9A653086-174F-11D2-B5F9-00104B703EFD}, the locator's class identifier.
constexpr ClassId kLocatorClsid = {0x9A, 0x65, 0x30, 0x86, 0x17, 0x4F, 0x11, 0xD2,
                                   0xB5, 0xF9, 0x00, 0x10, 0x4B, 0x70, 0x3E, 0xFD};

// Both texts are matched without regard to case.
constexpr const char* kNamespace = "root\\WMI";
constexpr const char* kMethodsClassPath = "WmiMonitorBrightnessMethods.InstanceName=";

// Changes ASCII letters only and does not depend on the locale; other bytes, such as those of
// UTF-8 text, pass through unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Blanks collapsed and case ignored, so that an equivalent spelling of the query matches.
std::string NormalizedQuery(std::string_view query) {
    std::string normalized;
    bool blank = false;
    for (const char c : Lower(query)) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is only noted here and written before the next visible character, so leading
            // and trailing blanks vanish. "  SELECT  * " becomes "select *".
            blank = !normalized.empty();
            continue;
        }
        if (blank) {
            normalized += ' ';
            blank = false;
        }
        normalized += c;
    }
    return normalized;
}

// Nothing inside the name is escaped; the result is meant for messages, not for paths or queries.
std::string Quoted(const std::string& name) {
    return "'" + name + "'";
}

// The device's state, shared by the instance and the methods object; each read is fresh.
class Device {
  public:
    Device(std::filesystem::path root, std::string name)
        : root_(std::move(root)), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    std::filesystem::path Dir() const { return root_ / name_; }

    // The name is checked before it is used in a path, because Get takes it from the caller: an
    // empty name would otherwise find the root itself, and ".." its parent. A file system error
    // counts as not existing.
    bool Exists() const {
        std::error_code error;
        return IsPlainDeviceName(name_) && std::filesystem::is_directory(Dir(), error);
    }

    // The maximum raw value, or a description of why there is none.
    std::optional<std::int64_t> Max(std::string& why) const {
        const std::optional<std::string> text = ReadAttribute(Dir() / "max_brightness");
        if (!text) {
            why = "Cannot read the maximum brightness of backlight device " + Quoted(name_);
            return std::nullopt;
        }
        const std::optional<std::int64_t> max = ParseRaw(*text);
        // ParseRaw yields no negative numbers, so the comparison catches zero. A caller that gets
        // a value can rely on it being at least 1.
        if (!max || *max <= 0) {
            why = "Backlight device " + Quoted(name_) + " reports no valid maximum brightness (" +
                  Quoted(*text) + ")";
            return std::nullopt;
        }
        return max;
    }

  private:
    std::filesystem::path root_;
    std::string name_;
};

// Declared ahead because the classes below use it before its definition near the end.
HResult NotFound(ExcepInfo& excepInfo, const std::string& name);

// The write side of one device. The member numbers in InvokeMember follow the order of the names
// given to DispatchObject, so the list and the switch must be changed together.
class MethodsObject final : public DispatchObject {
  public:
    MethodsObject(Device device, SessionBrightness& session)
        : DispatchObject({"WmiSetBrightness", "InstanceName", "Active"}),
          device_(std::move(device)),
          session_(session) {}

  protected:
    HResult InvokeMember(std::size_t member, std::vector<Variant>& args, Variant& result,
                         ExcepInfo& excepInfo) override {
        switch (member) {
            case 0:
                return SetBrightness(args, result, excepInfo);
            case 1:
                result = Variant::Str(device_.Name());
                return kS_OK;
            default:
                result = Variant::Bool(true);
                return kS_OK;
        }
    }

  private:
    // Arguments are checked first, then the device, then its maximum, so nothing is written unless
    // all of them are in order. The device is looked up again here because it may have gone since
    // Get returned this object.
    HResult SetBrightness(std::vector<Variant>& args, Variant& result, ExcepInfo& excepInfo) {
        if (args.size() != 2) {
            return kDISP_E_BADPARAMCOUNT;
        }
        // The first argument must convert to an integer but has no further effect; the brightness
        // changes in one step.
        std::int64_t timeout = 0;
        std::int64_t level = 0;
        if (!IntegerArg(args[0], timeout) || !IntegerArg(args[1], level)) {
            return kDISP_E_TYPEMISMATCH;
        }
        if (!device_.Exists()) {
            return NotFound(excepInfo, device_.Name());
        }
        std::string why;
        const std::optional<std::int64_t> max = device_.Max(why);
        if (!max) {
            return Raise(excepInfo, kE_FAIL, why);
        }
        // The maximum was read just now, so the percentage is scaled to the range the device
        // reports at this moment.
        const std::int64_t raw = PercentToRaw(level, *max);
        if (!Write(raw, why)) {
            // Every failure of Write is reported under this one code; the text in why tells the
            // causes apart.
            return Raise(excepInfo, kE_ACCESSDENIED, why);
        }
        // The method has no return value, so the caller gets an empty variant.
        result = Variant();
        return kS_OK;
    }

    // Tries the file directly and turns to the session manager only if opening it was refused. On
    // failure it returns false with the reason in why.
    bool Write(std::int64_t raw, std::string& why) {
        // Truncated as a shell redirection does: sysfs ignores it, a plain file needs it.
        const std::filesystem::path file = device_.Dir() / "brightness";
        // O_NOFOLLOW concerns only the last part of the path: the device directory may be a
        // symbolic link, as it is in sysfs, but "brightness" itself may not.
        UniqueFd fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
        if (!fd) {
            // Saved at once, since the calls that build the message could change errno.
            const int openError = errno;
            // Only missing permission or a read-only file system is worth a second way. Other
            // errors, such as a missing file, are reported as they are.
            if (openError != EACCES && openError != EPERM && openError != EROFS) {
                why = "Cannot open the brightness of backlight device " + Quoted(device_.Name()) +
                      ": " + std::strerror(openError);
                return false;
            }
            // Not ours to write: the session manager may do it on the user's behalf.
            const std::optional<std::string> refused =
                session_.SetBrightness(device_.Name(), static_cast<std::uint32_t>(raw));
            // A value here is the reason for the refusal; nullopt means that the brightness was
            // set.
            if (refused) {
                why = "Permission denied writing the brightness of backlight device " +
                      Quoted(device_.Name()) + ", and systemd-logind did not set it: " + *refused;
                return false;
            }
            return true;
        }
        // Number and line break go out in a single write, because sysfs takes each write as a
        // complete value. For 600 that is "600\n", four bytes.
        const std::string text = std::to_string(raw) + "\n";
        const ssize_t written = ::write(fd.Get(), text.data(), text.size());
        // A short write is a failure too and is not continued, since the rest would arrive as a
        // value of its own. errno is set only when write returns -1, so a short count is described
        // as EIO.
        if (written != static_cast<ssize_t>(text.size())) {
            why = "Cannot write the brightness of backlight device " + Quoted(device_.Name()) +
                  ": " + std::strerror(written < 0 ? errno : EIO);
            return false;
        }
        return true;
    }

    Device device_;
    SessionBrightness& session_;
};

// The read side of one device, as the enumeration hands it out. Active tells whether the directory
// still exists, while on MethodsObject it is always true. As there, the member numbers follow the
// list of names.
class BrightnessInstance final : public DispatchObject {
  public:
    explicit BrightnessInstance(Device device)
        : DispatchObject({"CurrentBrightness", "InstanceName", "Active"}),
          device_(std::move(device)) {}

  protected:
    HResult InvokeMember(std::size_t member, std::vector<Variant>&, Variant& result,
                         ExcepInfo& excepInfo) override {
        switch (member) {
            case 0:
                return CurrentBrightness(result, excepInfo);
            case 1:
                result = Variant::Str(device_.Name());
                return kS_OK;
            default:
                result = Variant::Bool(device_.Exists());
                return kS_OK;
        }
    }

  private:
    HResult CurrentBrightness(Variant& result, ExcepInfo& excepInfo) {
        if (!device_.Exists()) {
            return NotFound(excepInfo, device_.Name());
        }
        // brightness, not actual_brightness: it is what was last written, and what a 10 % step
        // must read back as.
        const std::optional<std::string> text = ReadAttribute(device_.Dir() / "brightness");
        if (!text) {
            return Raise(
                excepInfo, kE_FAIL,
                "Cannot read the brightness of backlight device " + Quoted(device_.Name()));
        }
        // Looked at before the maximum is read, so text that is not a number is handed on even
        // when the maximum is unusable.
        const std::optional<std::int64_t> raw = ParseRaw(*text);
        if (!raw) {
            // Handed on as text: the caller's integer conversion reports it.
            result = Variant::Str(*text);
            return kS_OK;
        }
        std::string why;
        const std::optional<std::int64_t> max = device_.Max(why);
        if (!max) {
            return Raise(excepInfo, kE_FAIL, why);
        }
        result = Variant::I4(RawToPercent(*raw, *max));
        return kS_OK;
    }

    Device device_;
};

// Walks its own copy of the device list, so several enumerators do not disturb each other. With
// two devices the first two calls of Next return kS_OK and the third kS_FALSE with an empty
// element, as does every call after it.
class InstanceEnumerator final : public EnumVariant {
  public:
    InstanceEnumerator(std::filesystem::path root, std::vector<BacklightDevice> devices)
        : root_(std::move(root)), devices_(std::move(devices)) {}

    HResult Next(Variant& element) override {
        if (next_ >= devices_.size()) {
            element = Variant();
            return kS_FALSE;
        }
        // The device is not checked here: one that has disappeared since the query is still handed
        // out, and reading its CurrentBrightness then reports it as not found.
        element = Variant::Obj(
            std::make_unique<BrightnessInstance>(Device(root_, devices_[next_++].name)));
        return kS_OK;
    }

  private:
    std::filesystem::path root_;
    std::vector<BacklightDevice> devices_;
    std::size_t next_ = 0;
};

// Stands between the set's _NewEnum and the actual enumerator. It has no members to invoke; each
// QueryEnumVariant call makes a new enumerator that starts at the first device.
class EnumObject final : public DispatchObject {
  public:
    EnumObject(std::filesystem::path root, std::vector<BacklightDevice> devices)
        : DispatchObject({}), root_(std::move(root)), devices_(std::move(devices)) {}

    HResult QueryEnumVariant(std::unique_ptr<EnumVariant>& out) override {
        out = std::make_unique<InstanceEnumerator>(root_, devices_);
        return kS_OK;
    }

  protected:
    HResult InvokeMember(std::size_t, std::vector<Variant>&, Variant&, ExcepInfo&) override {
        return kDISP_E_MEMBERNOTFOUND;
    }

  private:
    std::filesystem::path root_;
    std::vector<BacklightDevice> devices_;
};

// The result of the query. The directory is listed once, in the constructor, so Count and each
// enumeration agree even if devices come or go in the meantime. The order is that of
// ListBacklights, with the preferred device last.
class ObjectSet final : public DispatchObject {
  public:
    explicit ObjectSet(std::filesystem::path root)
        : DispatchObject({"_NewEnum", "Count"}),
          root_(std::move(root)),
          devices_(ListBacklights(root_)) {}

  protected:
    HResult InvokeMember(std::size_t member, std::vector<Variant>&, Variant& result,
                         ExcepInfo&) override {
        if (member == 0) {
            result = Variant::Obj(std::make_unique<EnumObject>(root_, devices_));
        } else {
            result = Variant::I4(static_cast<std::int32_t>(devices_.size()));
        }
        return kS_OK;
    }

  private:
    // Must stay declared before devices_: members are initialized in this order, and the list is
    // made from root_ after the constructor's parameter has been moved from.
    std::filesystem::path root_;
    std::vector<BacklightDevice> devices_;
};

// The connected namespace. Only Get passes the session on, as the objects that ExecQuery leads to
// do not write.
class Services final : public DispatchObject {
  public:
    Services(std::filesystem::path root, SessionBrightness& session)
        : DispatchObject({"ExecQuery", "Get"}), root_(std::move(root)), session_(session) {}

  protected:
    HResult InvokeMember(std::size_t member, std::vector<Variant>& args, Variant& result,
                         ExcepInfo& excepInfo) override {
        return member == 0 ? ExecQuery(args, result, excepInfo) : Get(args, result, excepInfo);
    }

  private:
    HResult ExecQuery(std::vector<Variant>& args, Variant& result, ExcepInfo& excepInfo) {
        // Up to four arguments are accepted, but only the query and its language are looked at.
        if (args.empty() || args.size() > 4) {
            return kDISP_E_BADPARAMCOUNT;
        }
        std::string query;
        std::string language = "WQL";
        if (!TextArg(args[0], query) || (args.size() > 1 && !TextArg(args[1], language))) {
            return kDISP_E_TYPEMISMATCH;
        }
        // One query is supported. Both sides are normalized, so the constant's own spacing and
        // case do not matter either.
        if (Lower(language) != "wql" ||
            NormalizedQuery(query) != NormalizedQuery(kBrightnessQuery)) {
            return Raise(excepInfo, kWBEM_E_INVALID_QUERY, "Unsupported query: " + query);
        }
        result = Variant::Obj(std::make_unique<ObjectSet>(root_));
        return kS_OK;
    }

    HResult Get(std::vector<Variant>& args, Variant& result, ExcepInfo& excepInfo) {
        // Only the path is used; the two optional arguments after it are accepted and ignored.
        if (args.empty() || args.size() > 3) {
            return kDISP_E_BADPARAMCOUNT;
        }
        std::string path;
        if (!TextArg(args[0], path)) {
            return kDISP_E_TYPEMISMATCH;
        }
        const std::optional<std::string> name = InstanceNameOf(path);
        if (!name) {
            return Raise(excepInfo, kWBEM_E_INVALID_OBJECT_PATH, "Invalid object path: " + path);
        }
        // A well-formed path to an absent device is a different error from a malformed path, so
        // the two are told apart here.
        Device device(root_, *name);
        if (!device.Exists()) {
            return NotFound(excepInfo, *name);
        }
        result = Variant::Obj(std::make_unique<MethodsObject>(std::move(device), session_));
        return kS_OK;
    }

    // The unescaped key of WmiMonitorBrightnessMethods.InstanceName="..."; nullopt for any
    // other path.
    static std::optional<std::string> InstanceNameOf(const std::string& path) {
        const std::string prefix = kMethodsClassPath;
        // The 2 stands for the opening and closing quotes. It keeps a lone quote after the prefix
        // from serving as both, and the indexing that follows within the text. An empty name
        // between two quotes passes here and is turned down by Exists.
        if (path.size() < prefix.size() + 2 ||
            Lower(path.substr(0, prefix.size())) != Lower(prefix) || path[prefix.size()] != '"' ||
            path.back() != '"') {
            return std::nullopt;
        }
        const std::string escaped = path.substr(prefix.size() + 1, path.size() - prefix.size() - 2);
        std::string name;
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\') {
                // A backslash at the very end means that the closing quote was itself escaped, so
                // the name was never ended.
                if (i + 1 >= escaped.size()) {
                    return std::nullopt;
                }
                // The character after a backslash is taken literally: a\\b gives a\b, and \" gives
                // a quote. A quote without a backslash is refused below.
                ++i;
            } else if (escaped[i] == '"') {
                return std::nullopt;
            }
            name += escaped[i];
        }
        return name;
    }

    std::filesystem::path root_;
    SessionBrightness& session_;
};

// The entry point that a client creates. ConnectServer is its single member, so the member number
// is not looked at.
class Locator final : public DispatchObject {
  public:
    Locator(std::filesystem::path root, SessionBrightness& session)
        : DispatchObject({"ConnectServer"}), root_(std::move(root)), session_(session) {}

  protected:
    HResult InvokeMember(std::size_t, std::vector<Variant>& args, Variant& result,
                         ExcepInfo& excepInfo) override {
        // Up to eight arguments are accepted, but only the server and the namespace are read.
        if (args.size() > 8) {
            return kDISP_E_BADPARAMCOUNT;
        }
        std::string server;
        std::string space;
        if ((!args.empty() && !TextArg(args[0], server)) ||
            (args.size() > 1 && !TextArg(args[1], space))) {
            return kDISP_E_TYPEMISMATCH;
        }
        const std::string host = Lower(server);
        // No server, "localhost" and "." all mean this machine; any other name is refused, even
        // this machine's own.
        if (!host.empty() && host != "localhost" && host != ".") {
            return Raise(excepInfo, kE_ACCESSDENIED, "Only the local machine can be reached");
        }
        // There is no default namespace: leaving the argument out gives an empty text, which fails
        // here.
        if (Lower(space) != Lower(kNamespace)) {
            return Raise(excepInfo, kWBEM_E_INVALID_NAMESPACE, "Invalid namespace " + space);
        }
        result = Variant::Obj(std::make_unique<Services>(root_, session_));
        return kS_OK;
    }

  private:
    std::filesystem::path root_;
    SessionBrightness& session_;
};

// Starts from an empty ExcepInfo so that nothing of an earlier error remains. The returned code
// tells the caller to look there for the actual one, kWBEM_E_NOT_FOUND.
HResult NotFound(ExcepInfo& excepInfo, const std::string& name) {
    excepInfo = ExcepInfo{};
    excepInfo.scode = kWBEM_E_NOT_FOUND;
    excepInfo.source = kBacklightErrorSource;
    excepInfo.description = "Backlight device " + Quoted(name) + " not found";
    return kDISP_E_EXCEPTION;
}

}  // namespace

HResult BacklightComRuntime::CLSIDFromProgID(std::string_view progId, ClassId& clsid) {
    if (Lower(progId) != Lower(kLocatorProgId)) {
        // An unknown name also clears the identifier, so the caller is not left with an old one.
        clsid = ClassId{};
        return kCO_E_CLASSSTRING;
    }
    clsid = kLocatorClsid;
    return kS_OK;
}

HResult BacklightComRuntime::CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                                              std::unique_ptr<Dispatch>& out) {
    // Emptied first, so a failed call leaves no object behind from before.
    out.reset();
    // At least one of the two server kinds must be among the requested contexts; other bits are
    // ignored.
    if (clsid != kLocatorClsid || (clsContext & (kClsCtxInprocServer | kClsCtxLocalServer)) == 0) {
        return kREGDB_E_CLASSNOTREG;
    }
    out = std::make_unique<Locator>(root_, session_);
    return kS_OK;
}

std::string BacklightComRuntime::Message(HResult code) {
    return SystemMessageText(code);
}

}  // namespace lumeno::linux_backend
