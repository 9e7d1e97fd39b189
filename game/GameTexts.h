// The texts the game shows (UTF-8). The messages are marked for the
// translators' tools (lupdate reads GAME_TEXT as a translatable text of the
// context "GameTexts"); a front end may show them translated.
#pragma once

#define GAME_TEXT(text) text

namespace GameTexts {
inline constexpr char Prompt[] = GAME_TEXT("Компьютер загадал число, угадайте какое!");
inline constexpr char Hit[] = GAME_TEXT("Браво! Вы угодали число!!!");
inline constexpr char Lower[] = GAME_TEXT("Ваше число меньше загаданного!!!");
inline constexpr char Higher[] = GAME_TEXT("Ваше число больше загаданного!!!");
inline constexpr char GuessCaption[] = "OK";
inline constexpr char InitialField[] = "000";
inline constexpr char ZeroCount[] = "0";
}  // namespace GameTexts
