// The texts the game shows (UTF-8).
#pragma once

namespace GameTexts {
inline constexpr char Prompt[] = "Компьютер загадал число, угадайте какое!";
inline constexpr char Hit[] = "Браво! Вы угодали число!!!";
inline constexpr char Lower[] = "Ваше число меньше загаданного!!!";
inline constexpr char Higher[] = "Ваше число больше загаданного!!!";
inline constexpr char GuessCaption[] = "OK";
inline constexpr char InitialField[] = "000";
inline constexpr char ZeroCount[] = "0";
}  // namespace GameTexts
