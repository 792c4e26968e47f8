<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Engine</name>
    <message>
        <source>Должно быть не менее 2 игроков.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кто-нибудь должен иметь фишки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&apos;m thinking</source>
        <translation>Я думаю</translation>
    </message>
    <message>
        <source>My turn is :</source>
        <translation>Мой ход:</translation>
    </message>
    <message>
        <source>NO MOVES</source>
        <translation>НЕТ ХОДОВ</translation>
    </message>
    <message>
        <source>No winner.</source>
        <translation>Победителя нет.</translation>
    </message>
    <message>
        <source>%1 has won !!!</source>
        <translation>%1 победил !!!</translation>
    </message>
    <message>
        <source>%1 killed everybody !</source>
        <translation>%1 уничтожил всех !</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Kuvek rules</source>
        <translation>Правила Kuvek</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kuvek.&lt;/b&gt; Up to four players take turns on a field of 2–11 by 2–9 cells. Move one of your chips to a free neighbouring cell to add a chip there, or to a free cell two steps away to jump there; every opposing chip next to the target turns into your colour. Who cannot move passes. The game ends when the field is full (most chips wins, a tie is a draw) or when only one player has chips left.&lt;/p&gt;&lt;p&gt;On the board: click a chip of yours, then a target (silver: clone, grey: jump). With the keyboard: the arrow keys move the frame, Space or Enter clicks the framed cell, Escape drops the chip.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Lines.&lt;/b&gt; Balls of seven colours lie on a 9 × 9 board. Move a ball to any empty cell it can reach through empty cells, step by step across sides. Five or more balls of one colour in a row, a column or a diagonal vanish and score. A move that removes nothing brings three new balls, shown in advance. The game ends when the board cannot take them.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Blocks.&lt;/b&gt; Played like Lines, but a group of seven or more balls of one colour touching side by side vanishes instead of a line.&lt;/p&gt;&lt;p&gt;Ctrl+N: new game of the tab shown. Ctrl+Q: quit. F1: this help.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Kuvek.&lt;/b&gt; До четырёх игроков ходят по очереди на поле от 2 до 11 на 2–9 клеток. Передвиньте свою фишку на свободную соседнюю клетку, чтобы добавить там фишку, или на свободную клетку через одну, чтобы перепрыгнуть туда; все фишки противников рядом с целью становятся вашего цвета. Кто не может ходить, пропускает ход. Игра кончается, когда поле заполнено (побеждает тот, у кого больше фишек, при равенстве — ничья), или когда фишки остались только у одного игрока.&lt;/p&gt;&lt;p&gt;На поле: щёлкните свою фишку, затем цель (серебристая: размножение, серая: прыжок). С клавиатуры: стрелки двигают рамку, пробел или Enter щёлкают клетку в рамке, Escape отпускает фишку.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Lines.&lt;/b&gt; Шары семи цветов лежат на поле 9 × 9. Передвиньте шар на любую пустую клетку, до которой он может дойти по пустым клеткам, шаг за шагом через стороны. Пять или больше шаров одного цвета в строке, столбце или по диагонали исчезают и приносят очки. Ход, который ничего не убрал, приносит три новых шара, показанных заранее. Игра кончается, когда на поле им нет места.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Blocks.&lt;/b&gt; Играется как Lines, но вместо линии исчезает группа из семи или больше шаров одного цвета, касающихся друг друга сторонами.&lt;/p&gt;&lt;p&gt;Ctrl+N: новая игра на открытой вкладке. Ctrl+Q: выход. F1: эта справка.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
