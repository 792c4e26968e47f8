<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Engine</name>
    <message>
        <source>Должно быть не менее 2 игроков.</source>
        <translation>There must be at least 2 players.</translation>
    </message>
    <message>
        <source>Кто-нибудь должен иметь фишки</source>
        <translation>Somebody must have chips</translation>
    </message>
    <message>
        <source>I&apos;m thinking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My turn is :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO MOVES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No winner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has won !!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 killed everybody !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Kuvek rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kuvek.&lt;/b&gt; Up to four players take turns on a field of 2–11 by 2–9 cells. Move one of your chips to a free neighbouring cell to add a chip there, or to a free cell two steps away to jump there; every opposing chip next to the target turns into your colour. Who cannot move passes. The game ends when the field is full (most chips wins, a tie is a draw) or when only one player has chips left.&lt;/p&gt;&lt;p&gt;On the board: click a chip of yours, then a target (silver: clone, grey: jump). With the keyboard: the arrow keys move the frame, Space or Enter clicks the framed cell, Escape drops the chip.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Lines.&lt;/b&gt; Balls of seven colours lie on a 9 × 9 board. Move a ball to any empty cell it can reach through empty cells, step by step across sides. Five or more balls of one colour in a row, a column or a diagonal vanish and score. A move that removes nothing brings three new balls, shown in advance. The game ends when the board cannot take them.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Blocks.&lt;/b&gt; Played like Lines, but a group of seven or more balls of one colour touching side by side vanishes instead of a line.&lt;/p&gt;&lt;p&gt;Ctrl+N: new game of the tab shown. Ctrl+Q: quit. F1: this help.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
