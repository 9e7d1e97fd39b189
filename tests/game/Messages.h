// The four texts of the message line, written out here rather than taken from
// the program, so that a changed letter in the program's texts fails a test.
#pragma once

namespace Messages {
inline constexpr char Prompt[] = "Компьютер загадал число, угадайте какое!";
inline constexpr char Hit[] = "Браво! Вы угодали число!!!";
inline constexpr char Lower[] = "Ваше число меньше загаданного!!!";
inline constexpr char Higher[] = "Ваше число больше загаданного!!!";
}  // namespace Messages
