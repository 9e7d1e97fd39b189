// The rules of the game: the four operations bound to the main window's
// events. They act on GuessGame and the window; exceptions (the conversion
// error) are left to the caller.
#pragma once

class AlertSound;
class Clock;
class GameWindow;
class NumberSource;
struct GuessGame;

class GuessRules {
public:
    GuessRules(GuessGame &game, GameWindow &window, AlertSound &sound, const Clock &clock,
               NumberSource &numbers);

    void resetCounter();  // window creation
    void drawHiddenNumber();  // window activation: reseed and hide a new number
    void evaluate();      // guess button
    void restart();       // restart button: next number of the sequence, clean game

private:
    GuessGame &game_;
    GameWindow &window_;
    AlertSound &sound_;
    const Clock &clock_;
    NumberSource &numbers_;
};
