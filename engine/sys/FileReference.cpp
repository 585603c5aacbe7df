// The save dialog through posix_spawn with an argument vector (never a shell), reading the chosen path
// from the chooser's standard output.
#include "sys/FileReference.h"

#include "core/Trace.h"
#include "sys/File.h"
#include "sys/IOError.h"
#include "sys/StringTools.h"
#include "sys/Sys.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Saves a text under a path the user picks in an external dialog. save runs a chooser to its end,
// while startSave keeps a PendingChoice that poll asks again and again; both hand the answer to
// finish, which writes the file and dispatches one event. The system choosers share chooserCommand
// and spawnWithOutput and differ in how they read the child's output: run blocks, ChildChooser
// never waits for data. Scripted choosers, shared by all instances, take the place of the system
// ones when set.
extern char** environ;

namespace {
// Guards scripted and scriptedAsync. Each is copied out under the lock and called after it is
// released, so a chooser may itself call setChooser or setAsyncChooser without locking the mutex
// twice.
std::mutex chooserMutex;
FileReference::Chooser scripted;
FileReference::AsyncChooser scriptedAsync;

std::optional<std::string> findProgram(const std::string& name) {
    const std::string path = Sys::getEnv("PATH").value_or("/usr/bin:/bin");
    for (const std::string& dir : StringTools::split(path, ":")) {
        // By convention an empty PATH entry means the current folder; it is passed over here.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// A child whose standard output comes back through a pipe; the read end stays with us.
struct Child {
    pid_t pid;
    int outputFd;
};

// program is the path that is run, while args must begin with the program's own name because it
// becomes argv[0]. On success the caller owns both results: outputFd to close and pid to wait for.
std::optional<Child> spawnWithOutput(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    ::fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    // The pointers lead into args, which outlives the spawn call, so no copies are needed.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // Whether or not the spawn worked, the parent then closes its copy of the write end: while
    // that stayed open, a read would never see the end of the child's output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }
    return Child{pid, pipeFds[0]};
}

// The file chooser installed here (zenity, else kdialog) asked to save under a default name; none
// headless or when neither is installed.
struct ChooserCommand {
    std::string program;
    std::vector<std::string> args;
};

std::optional<ChooserCommand> chooserCommand(const std::string& defaultFileName) {
    // Only the exact value 1 turns the dialog off; 0 or an empty value does not.
    if (Sys::getEnv("QVT_HEADLESS").value_or("") == "1") return std::nullopt;
    if (auto zenity = findProgram("zenity"))
        return ChooserCommand{*zenity, {"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                        "--filename=" + defaultFileName}};
    if (auto kdialog = findProgram("kdialog"))
        return ChooserCommand{*kdialog, {"kdialog", "--getsavefilename", defaultFileName}};
    return std::nullopt;
}

struct RunResult {
    bool started = false;
    int exitCode = -1;
    std::string output;
};

// Blocks until the dialog is closed. The output is read before waitpid, since a child facing a
// full pipe would stop in its write and never exit.
RunResult run(const ChooserCommand& command) {
    RunResult result;
    const auto child = spawnWithOutput(command.program, command.args);
    if (!child) return result;
    result.started = true;
    char buf[4096];
    for (ssize_t n; (n = ::read(child->outputFd, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.output.append(buf, static_cast<std::size_t>(n));
    }
    int status = 0;
    while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and gives -1, which systemChooser takes for a
    // cancel like every other nonzero code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::close(child->outputFd);
    return result;
}
}  // namespace

FileReference::Choice FileReference::systemChooser(const std::string& defaultFileName) {
    const auto command = chooserCommand(defaultFileName);
    // A default Choice has the kind Unavailable, which finish reports as IO_ERROR rather than
    // CANCEL.
    if (!command) return {};
    const RunResult result = run(*command);
    if (!result.started) return {};
    if (result.exitCode != 0) return {Choice::Kind::Cancelled, ""};
    // Only line ends are trimmed below, since blanks may belong to the file name.
    std::string path = result.output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    if (path.empty()) return {Choice::Kind::Cancelled, ""};
    return {Choice::Kind::Chosen, path};
}

void FileReference::setChooser(Chooser chooser) {
    std::lock_guard lock(chooserMutex);
    scripted = std::move(chooser);
}

std::string FileReference::portableFileName(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string out;
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. `../my song.txt` has
    // already lost its folder here and comes out as `my_song.txt`; `..` loses both dots below and
    // ends as `file`.
    for (char c : base) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        out += keep ? c : '_';
    }
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    // Only ASCII is left by now, so the cut at 200 bytes cannot split a character.
    if (out.size() > 200) out.resize(200);
    return out.empty() ? "file" : out;
}

void FileReference::save(const std::string& text, const std::string& defaultFileName) {
    Chooser chooser;
    {
        std::lock_guard lock(chooserMutex);
        chooser = scripted ? scripted : Chooser(&FileReference::systemChooser);
    }
    finish(chooser(portableFileName(defaultFileName)), text);
}

void FileReference::finish(const Choice& choice, const std::string& text) {
    // Set before any event goes out, so that a listener can read lastChoice() and savedPath(). The
    // path of an earlier save is cleared first and a new one is stored only after the write
    // succeeded.
    lastChoice_ = choice.kind;
    savedPath_.clear();
    if (choice.kind == Choice::Kind::Cancelled) {
        dispatchEvent(DisplayEvent(DisplayEvent::CANCEL));
        return;
    }
    if (choice.kind == Choice::Kind::Unavailable) {
        trace("no file chooser available (zenity or kdialog); nothing saved");
        dispatchEvent(DisplayEvent(DisplayEvent::IO_ERROR));
        return;
    }
    try {
        File::saveContent(choice.path, text);
    } catch (const IOError& e) {
        trace(std::string("save failed: ") + e.what());
        dispatchEvent(DisplayEvent(DisplayEvent::IO_ERROR));
        return;
    }
    savedPath_ = choice.path;
    dispatchEvent(DisplayEvent(DisplayEvent::COMPLETE));
}

void FileReference::setAsyncChooser(AsyncChooser chooser) {
    std::lock_guard lock(chooserMutex);
    scriptedAsync = std::move(chooser);
}

void FileReference::startSave(const std::string& text, const std::string& defaultFileName) {
    // The running save keeps its own text and chooser; the new text is dropped without an event.
    if (pendingChoice_) return;
    AsyncChooser chooser;
    {
        std::lock_guard lock(chooserMutex);
        chooser = scriptedAsync ? scriptedAsync : AsyncChooser(&FileReference::systemAsyncChooser);
    }
    // Stored before poll() below, which may already finish the save and dispatch its event before
    // startSave returns.
    pendingText_ = text;
    pendingChoice_ = chooser(portableFileName(defaultFileName));
    poll();  // a chooser that knows at once (none installed) answers in this frame
}

bool FileReference::poll() {
    if (!pendingChoice_) return false;
    const std::optional<Choice> choice = pendingChoice_->poll();
    if (!choice) return true;
    // The pending state is emptied before finish dispatches, so a listener may call startSave from
    // its handler. Emptied afterwards, that call would find a save still running and do nothing.
    pendingChoice_.reset();
    const std::string text = std::move(pendingText_);
    pendingText_.clear();
    finish(*choice, text);
    return false;
}

namespace {
// The chooser child: its standard output arrives through a non-blocking pipe.
class ChildChooser : public FileReference::PendingChoice {
public:
    ChildChooser(pid_t pid, int readFd) : pid_(pid), fd_(readFd) {}
    ~ChildChooser() override {
        // pid_ is positive only until poll() has collected the child. A child still running is
        // ended and then waited for, so that no zombie process stays behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        if (fd_ >= 0) ::close(fd_);
    }

    std::optional<FileReference::Choice> poll() override {
        using Kind = FileReference::Choice::Kind;
        // Emptying the pipe on each call keeps a child with much output from blocking on a full
        // pipe and so never exiting.
        drain();
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == 0) return std::nullopt;
        // The process number may be reused once the child is collected, so the destructor must no
        // longer signal it.
        pid_ = -1;
        // Fetches what the child wrote between the first drain and its exit.
        drain();
        if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return FileReference::Choice{Kind::Cancelled, ""};
        while (!output_.empty() && (output_.back() == '\n' || output_.back() == '\r')) output_.pop_back();
        if (output_.empty()) return FileReference::Choice{Kind::Cancelled, ""};
        return FileReference::Choice{Kind::Chosen, output_};
    }

private:
    void drain() {
        char buf[4096];
        // Ends at the end of the output and also when the pipe is empty for now, where the
        // non-blocking read returns -1.
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) output_.append(buf, static_cast<std::size_t>(n));
    }

    pid_t pid_;
    int fd_;
    std::string output_;
};

// A choice known from the start. The poll() inside startSave collects it, so such a save is over
// when startSave returns.
class Answered : public FileReference::PendingChoice {
public:
    explicit Answered(FileReference::Choice choice) : choice_(std::move(choice)) {}
    std::optional<FileReference::Choice> poll() override { return choice_; }

private:
    FileReference::Choice choice_;
};
}  // namespace

std::unique_ptr<FileReference::PendingChoice> FileReference::systemAsyncChooser(const std::string& defaultFileName) {
    const auto unavailable = [] { return std::make_unique<Answered>(Choice{}); };
    const auto command = chooserCommand(defaultFileName);
    if (!command) return unavailable();
    const auto child = spawnWithOutput(command->program, command->args);
    if (!child) return unavailable();
    ::fcntl(child->outputFd, F_SETFL, O_NONBLOCK);  // the frame loop polls it
    return std::make_unique<ChildChooser>(child->pid, child->outputFd);
}
