<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>GameTexts</name>
    <message>
        <source>Компьютер загадал число, угадайте какое!</source>
        <translation>The computer has picked a number. Guess it!</translation>
    </message>
    <message>
        <source>Браво! Вы угодали число!!!</source>
        <translation>Bravo! You guessed the number!!!</translation>
    </message>
    <message>
        <source>Ваше число меньше загаданного!!!</source>
        <translation>Your number is less than the hidden one!!!</translation>
    </message>
    <message>
        <source>Ваше число больше загаданного!!!</source>
        <translation>Your number is greater than the hidden one!!!</translation>
    </message>
</context>
<context>
    <name>Project1</name>
    <message>
        <source>Угадай число</source>
        <translation>Guess the Number</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Угадай число от 0 до 1000</source>
        <translation>Guess a number from 0 to 1000</translation>
    </message>
    <message>
        <source>Попытка :</source>
        <translation>Attempt :</translation>
    </message>
    <message>
        <source>Компьютер загадал число, угадайте какое!</source>
        <translation>The computer has picked a number. Guess it!</translation>
    </message>
    <message>
        <source>Заново</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Автор программы</source>
        <translation>About the author</translation>
    </message>
    <message>
        <source>Ваше число</source>
        <translation>Your number</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Автор программы </source>
        <translation>About the author </translation>
    </message>
    <message>
        <source>Автор  : Бортомир</source>
        <translation>Author  : Bortomir</translation>
    </message>
    <message>
        <source>г.Нордельск</source>
        <translation>Nordelsk</translation>
    </message>
    <message>
        <source>2003 г.</source>
        <translation>2003</translation>
    </message>
    <message>
        <source>Портрет автора</source>
        <translation>Portrait of the author</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Игра окончена.</source>
        <translation>The game is over.</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выделить все</source>
        <translation>Select All</translation>
    </message>
</context>
</TS>
