/*
 * Turns a command line into one subcommand run and an exit status. SubcommandFirst splits the
 * arguments into a command and its words; PlainRequest reads them or, when it declines,
 * ParseWithParser does, and the result goes to the command's Run. Once a command is known, a
 * failure in the parser or in Run ends in ReportFailure, which picks message and status by
 * exception type.
 */
#include "CliApp.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "CliErrors.h"
#include "CommandTable.h"
#include "ErrorText.h"
#include "files/IOError.h"
#include "ParsedArgs.h"
#include "base/Printable.h"
#include "base/WorkerPool.h"

namespace kvorlan::cli {

namespace {

// What a failure that escaped the command says, on `err`; returns the exit status.
int ReportFailure(const TCommandEntry& command, std::ostream& out, std::ostream& err) {
    // Results written so far go out ahead of the message, which matters when both streams share a
    // terminal.
    out.flush();
    try {
        // Rethrows the exception being handled, so this function may be called only from a catch
        // block. The std::exception handler stays last, or it would take TUsageError and bad_alloc
        // before their own handlers.
        throw;
    } catch (const TUsageError& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitUsage;
    } catch (const TThreadStartError& e) {
        const bool threadsOption = FindOption(command, "--threads") != nullptr;
        err << "kvorlan-cli: " << Printable(ThreadStartText(e)) << "; raise the limits on processes and memory (ulimit -u, "
            << "ulimit -v)" << (threadsOption ? " or use fewer with --threads N" : "") << "\n";
        return ExitFailure;
    } catch (const TIOError& e) {
        err << "kvorlan-cli: " << Printable(FaultText(e.Fault())) << "\n";
        return ExitFailure;
    } catch (const TBaseDamaged& e) {
        err << "kvorlan-cli: " << Printable(DamageText(e.Damage())) << "\n";
        return ExitFailure;
    } catch (const TBaseChanged& e) {
        err << "kvorlan-cli: " << Printable(ChangedText(e)) << "\n";
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        err << "kvorlan-cli: out of memory; close other programs or use a machine with more memory\n";
        return ExitFailure;
    } catch (const std::exception& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitFailure;
    }
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
           bool errTerminal, int helpWidth) {
    TOrderedWords ordered;
    try {
        // Skips the program name; with argc 0 the range is empty.
        ordered = SubcommandFirst({argv + (argc > 0 ? 1 : 0), argv + argc});
        RefuseFlagValues(ordered.Command, ordered.Words);
    } catch (const TUsageError& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitUsage;
    }
    const TCommandEntry* command = ordered.Command;
    // A plain command line needs none of the parser's set-up; any other is read by the parser.
    std::optional<TParsedArgs> parsed;
    if (command != nullptr) parsed = PlainRequest(*command, ordered.Words);
    if (!parsed) {
        try {
            // When `parsed` is still empty afterwards there is nothing to run, and the parser's
            // status becomes the program's.
            if (const int status = ParseWithParser(std::move(ordered), out, err, helpWidth, parsed); !parsed)
                return status;
        } catch (...) {
            // ReportFailure needs a command to look up its options; without one the exception goes
            // on to the caller.
            if (command == nullptr) throw;
            return ReportFailure(*command, out, err);
        }
    }

    try {
        return command->Run(*parsed, TCommandIo{in, out, err, errTerminal});
    } catch (...) {
        return ReportFailure(*command, out, err);
    }
}

}  // namespace kvorlan::cli
