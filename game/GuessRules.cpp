#include "GuessRules.h"

#include "AlertSound.h"
#include "EventHandler.h"
#include "GameTexts.h"
#include "GameWindow.h"
#include "GuessGame.h"
#include "IntegerText.h"
#include "NumberSource.h"

namespace {
constexpr unsigned SecretRange = 1000;

// The field's text as the guess. The conversion error leaves the rules for
// the event runner (EventHandler.h), which shows it in the error box: thrown,
// or, in a build without exceptions, raised for the runner once the handler
// has returned (the rules then stop here, as a throw would stop them).
bool readGuess(const std::string &text, std::int32_t &guess)
{
#if defined(__cpp_exceptions)
    guess = StrToInt(text);
    return true;
#else
    std::string message;
    if (const std::optional<std::int32_t> value = tryStrToInt(text, &message)) {
        guess = *value;
        return true;
    }
    raiseFailure(message);
    return false;
#endif
}
}  // namespace

GuessRules::GuessRules(GuessGame &game, GameWindow &window, AlertSound &sound,
                       const Clock &clock, NumberSource &numbers)
    : game_(game), window_(window), sound_(sound), clock_(clock), numbers_(numbers)
{
}

void GuessRules::resetCounter()
{
    window_.setCaption(Control::Label4, GameTexts::ZeroCount);
    game_.AttemptCount = 0;
}

void GuessRules::drawHiddenNumber()
{
    numbers_.SeedFromClock(clock_);
    game_.SecretNumber = static_cast<int>(numbers_.Next(SecretRange));
    game_.SecretText = IntToStr(game_.SecretNumber);
    window_.setCaption(Control::Label1, game_.SecretText);
}

void GuessRules::evaluate()
{
    ++game_.AttemptCount;
    window_.setCaption(Control::Label4, IntToStr(game_.AttemptCount));

    std::int32_t guess = 0;
    if (!readGuess(window_.fieldText(), guess))  // fails before anything else changes
        return;
    game_.LastGuess = guess;

    if (game_.LastGuess == game_.SecretNumber) {
        window_.setCaption(Control::Label2, GameTexts::Hit);
        window_.setControlVisible(Control::Label1, true);
        sound_.MessageBeep(AlertType::Hit);
        window_.setControlVisible(Control::BitBtn2, true);
    } else if (game_.LastGuess < game_.SecretNumber) {
        window_.setCaption(Control::Label2, GameTexts::Lower);
        sound_.MessageBeep(AlertType::LowerGuess);
    } else {
        window_.setCaption(Control::Label2, GameTexts::Higher);
        sound_.MessageBeep(AlertType::HigherGuess);
    }
    window_.focusField();
}

void GuessRules::restart()
{
    window_.setCaption(Control::BitBtn1, GameTexts::GuessCaption);
    game_.SecretNumber = static_cast<int>(numbers_.Next(SecretRange));
    window_.setCaption(Control::Label2, GameTexts::Prompt);
    game_.SecretText = IntToStr(game_.SecretNumber);
    window_.setCaption(Control::Label1, game_.SecretText);
    window_.setControlVisible(Control::Label1, false);
    window_.setFieldText(GameTexts::InitialField);
    window_.setCaption(Control::Label4, GameTexts::ZeroCount);
    window_.setControlVisible(Control::BitBtn2, false);
    game_.AttemptCount = 0;
}
