/*
 * Turns one key press into the decision to restart or stop, and shows the stop notice itself
 * before it returns stop.
 */
#include "lfhours/continue_prompt.h"

#include "platform/stop_notice.h"

namespace lf {

ContinueAnswer continue_prompt(Console& console) {
    console.print("Do you continue calculation? (Y/N)");
    const char key_answer = console.wait_for_key();
    if (key_answer == 'Y' || key_answer == 'y') return ContinueAnswer::restart;
    stop_notice(console, "the continue question");
    return ContinueAnswer::stop;
}

}  // namespace lf
