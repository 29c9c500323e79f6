#pragma once
// The handler of each subcommand: its request read from the parsed command line, then run. The
// command table names them; a new subcommand adds its entry there and its handler here.

#include "ParsedArgs.h"

namespace kvorlan::cli {

int BuildHandler(const TParsedArgs& args, const TCommandIo& io);
int QueryHandler(const TParsedArgs& args, const TCommandIo& io);
int SolveHandler(const TParsedArgs& args, const TCommandIo& io);
int ReviewHandler(const TParsedArgs& args, const TCommandIo& io);
int RandomHandler(const TParsedArgs& args, const TCommandIo& io);
int VerifyHandler(const TParsedArgs& args, const TCommandIo& io);
int StatsHandler(const TParsedArgs& args, const TCommandIo& io);
int JournalHandler(const TParsedArgs& args, const TCommandIo& io);

}  // namespace kvorlan::cli
