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
        <translation>I&apos;m thinking</translation>
    </message>
    <message>
        <source>My turn is :</source>
        <translation>Here is my move.</translation>
    </message>
    <message>
        <source>NO MOVES</source>
        <translation>No moves</translation>
    </message>
    <message>
        <source>No winner.</source>
        <translation>No winner.</translation>
    </message>
    <message>
        <source>%1 has won !!!</source>
        <translation>%1 has won!</translation>
    </message>
    <message>
        <source>%1 killed everybody !</source>
        <translation>%1 has taken every chip!</translation>
    </message>
    <message>
        <source>The game was stopped.</source>
        <translation>The game was stopped.</translation>
    </message>
</context>
<context>
    <name>ReplaceFile</name>
    <message>
        <source>not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>T3DTabs</name>
    <message>
        <source>New game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames per sec:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>Kuvek of players</source>
        <translation>Players&apos; chips</translation>
    </message>
    <message>
        <source>borwn: </source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>синего:</source>
        <translation>Blue:</translation>
    </message>
    <message>
        <source>зеленого:</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>пурпурного:</source>
        <translation>Yellow:</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Game Type:</source>
        <translation>Game:</translation>
    </message>
</context>
<context>
    <name>T3DWords</name>
    <message>
        <source>Game over: %1</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High score, place %1</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in the table</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A draw</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wins</source>
        <extracomment>The player&apos;s name; drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAnalysisMarks</name>
    <message>
        <source>better: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAnalysisPanel</name>
    <message>
        <source>Analyse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAnalysisWindow</name>
    <message>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAppHost</name>
    <message>
        <source>Unknown exception</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBoard2D</name>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>TFieldEditorTab</name>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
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
        <source>&lt;p&gt;&lt;b&gt;Kuvek.&lt;/b&gt; Up to four players take turns on a field of 2–11 by 2–9 cells. Move one of your chips to a free neighbouring cell to add a chip there, or to a free cell two steps away to jump there; every opposing chip next to the target turns into your colour. Who cannot move passes. The game ends when the field is full (most chips wins, a tie is a draw) or when only one player has chips left. It also ends as if the field were full when the same position with the same player to move comes round the third time.&lt;/p&gt;&lt;p&gt;On the board: click a chip of yours, then a target (silver: clone, grey: jump). With the keyboard: the arrow keys move the frame, Space or Enter clicks the framed cell, Escape drops the chip.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Lines.&lt;/b&gt; Balls of seven colours lie on a 9 × 9 board. Move a ball to any empty cell it can reach through empty cells, step by step across sides. Five or more balls of one colour in a row, a column or a diagonal vanish and score. A move that removes nothing brings three new balls, shown in advance. The game ends when the board cannot take them.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Blocks.&lt;/b&gt; Played like Lines, but a group of seven or more balls of one colour touching side by side vanishes instead of a line.&lt;/p&gt;&lt;p&gt;Ctrl+N: new game of the tab shown. Ctrl+Q: quit. F1: this help.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be stored in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kuvek field editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The 3D tabs.&lt;/b&gt; The arrow stands over the cell under the mouse, that cell pulses, and a click acts on it; a click beside the board does nothing (&quot;Grid pointer&quot; on &quot;Settings&quot; takes the cell of an equal rectangle of the panel instead). Drag with the right button to turn the scene; Home or a double click of the right button turns it back. With &quot;Scrolling&quot; on, the scene follows the mouse and &quot;+&quot; and &quot;-&quot; bring it nearer or take it away. The keys, once the tab is shown: the arrows move the pulsing cell as you see the board (up goes away from you), Space or Enter clicks it, Escape puts down the chip or ball taken.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The marks.&lt;/b&gt; Flat board: a chip taken is raised, silver cells are clone targets, grey cells jump targets. 3D board: the chip taken rises with its cell, the free cells next to it rise high (clone) and those two steps away a little (jump). 3D Lines: the pulse is green where a click does something, yellow on another ball while one is taken, red where a click does nothing, blue once the game is over. &quot;Symbols&quot; on &quot;Settings&quot; puts each player&apos;s number on its chips and each ball colour&apos;s digit on its balls.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Scores.&lt;/b&gt; Lines: a move that removes n balls scores n × (n − 4), so 5 balls give 5, 6 give 12, 7 give 21. Blocks: a group of n balls scores n × (n − 6), so 7 give 7, 8 give 16. The 15 best scores of each game stand in its table; at the end the scene shows the final score and whether it entered.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept Lines game could not be read; a new one begins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept board game could not be read; a new one begins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Undo, redo and hints.&lt;/b&gt; On both board tabs Ctrl+Z or &quot;Undo&quot; takes moves back to the last position in which a human was to move (against computers: their replies and your own move); Ctrl+Y, Ctrl+Shift+Z or &quot;Redo&quot; plays them again until a new move is made. An undo after the end reopens the game and takes its win back from &quot;Matches won:&quot;. H or &quot;Hint&quot; shows the move the strongest computer level would play: its two cells framed in your colour on the flat board, pulsing on the 3D board, until your next click. The flat board frames the two cells of the last move in the mover&apos;s colour (&quot;Show last move&quot; on &quot;Settings&quot;).&lt;/p&gt;&lt;p&gt;On &quot;3D Lines&quot; Ctrl+Z or &quot;Undo&quot; takes the last move back (the same move then brings the same new balls; not once the game has ended), and H or &quot;Hint&quot; makes the cells of a suggested move pulse: one that removes balls now if there is one.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Kept games.&lt;/b&gt; A game in progress on the board and on &quot;3D Lines&quot; is kept when the window closes and is there again at the next start; &quot;New game&quot; starts afresh.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game cannot be kept (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Tabs.&lt;/b&gt; A game on &quot;Kuvek&quot; or &quot;3D Kuvek&quot; pauses while another tab is shown (a computer&apos;s search is broken off) and goes on where it was when you come back to either board: the flat and the 3D board show the same game. With &quot;Tab change stops the game&quot; on &quot;Settings&quot; leaving a board tab stops the game instead. A stopped game (&quot;Stop game&quot;, or a tab change that stops) has ended: the status line says so, and it does not come back at the next start. &quot;APPLY&quot; with another field or other players ends a paused game too. With &quot;Symbols&quot; on, the flat board marks a clone target with a dot and a jump target with a ring, in the mover&apos;s colour.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Tabs.&lt;/b&gt; A game on &quot;Kuvek&quot; or &quot;3D Kuvek&quot; pauses while another tab is shown (a computer&apos;s search is broken off) and goes on where it was when you come back to either board: the flat and the 3D board show the same game. With &quot;Tab change stops the game&quot; on &quot;Settings&quot; leaving a board tab stops the game instead. A stopped game (&quot;Stop game&quot;, or a tab change that stops) has ended: the status line says so, and it does not come back at the next start. &quot;Apply&quot; with another field or other players ends a paused game too. With &quot;Symbols&quot; on, the flat board marks a clone target with a dot and a jump target with a ring, in the mover&apos;s colour.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1X%2</source>
        <translation>Window size %1 × %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Analysis.&lt;/b&gt; &quot;Analyse&quot; lets the expert look at every position of the game on a thread of its own while the game goes on; &quot;Cancel&quot; keeps what it found. The chart shows each player&apos;s standing after every move in his colour, from nothing at the bottom to everything at the top: the expert&apos;s value as a share of the chips where it has one, the chip share elsewhere. A click on a point shows that position. A move that lost %1 or more against the expert&apos;s best is marked ?, %2 or more ??, with the expert&apos;s move beside it; in the position before it the flat board frames that move in black and white dashes.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Coordinates.&lt;/b&gt; Columns are named a to k from the left, rows 1 to 9; row 1 is the flat board&apos;s top row and the 3D board&apos;s bottom row, so that a cell has the same name on both. &quot;Coordinates&quot; on &quot;Settings&quot; writes the names along the two edges that meet at a1. A clone is written by its target (c3), a jump by its source and target (a1-c3), a pass as --; the status line names the last move so, beside what it says (Blue: a1-c3).&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record: move %1 of %2 — Esc returns to the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing move %1 of %2 — End returns to the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kuvek game records (*.kuvek);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no game to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This game starts from a position a record cannot hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game could not be saved to %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game was saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large for a record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record %1 cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The move list.&lt;/b&gt; Beside the flat board the moves of the game stand numbered in the mover&apos;s colour: ◆ a clone (c3), ↷ a jump (a1-c3), +3 the chips it took; the current move is bold, moves an undo took back are grey. Click a move, or press Left, Right, Home or End on the list, to see the position after it; the game waits meanwhile, and a click on the board plays nothing. End or Escape returns to the game. &quot;Continue from here&quot; takes the later moves back as &quot;Undo&quot; does, where &quot;Undo&quot; could go.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Records.&lt;/b&gt; Ctrl+S saves the game as a text record, Ctrl+O opens one: its moves stand in the list and the flat board shows it move by move; Escape returns to the game in play, which waited. &quot;Continue from here&quot; plays the record on from that move as a new game on its field with its players; the next &quot;New game&quot; takes the settings&apos; field and players again. A record that cannot be read is refused with its line and the reason, and the game in play stays as it was.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&quot;Analyse&quot; sits on the move list&apos;s bottom line beside &quot;Continue from here&quot; and looks at the game on view: the opened record, or the game in play. The chart opens in a window &quot;Analysis&quot; beside this one (where the screen has no room, in its lower right corner); closing it keeps the marks in the list.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save game…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open game…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THighScoreBoard</name>
    <message>
        <source>Your result is in highscores</source>
        <translation>Your result is in the high scores</translation>
    </message>
    <message>
        <source>Your name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The high scores could not be stored in %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TJoinDialog</name>
    <message>
        <source>Join game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>host:port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Games on the local network:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 × %3, free seats: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKuvekTab</name>
    <message>
        <source>New game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать новую игру</source>
        <translation>Start a new game</translation>
    </message>
    <message>
        <source>Stop game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kuvek of players</source>
        <translation>Players&apos; chips</translation>
    </message>
    <message>
        <source>Matches won:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMoveList</name>
    <message>
        <source>Continue from here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TNetPanel</name>
    <message>
        <source>Host game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Announce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell the computers of the local network about the game while seats are free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty seats: computer level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop hosting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave game</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TNetPlay</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 asks to take back the last move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored address to host on, %1, is not an address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make at least one player &quot;Network&quot; on &quot;Settings&quot; to host a game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot host on port %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The undo was refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address: %1
Room code: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hosting on %1, room code %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for a player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has left — waiting %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>computer, level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hosting stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong room code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many wrong room codes from this address: try again in a minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host runs Kuvek %1, you run %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That host does not play Kuvek by the room code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot reach the host: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host does not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host: %1
Your seat: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joined as %1: waiting for the host to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host has left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host has left. The game stays on the board as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host refused that move.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 won</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joining %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You left the network game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asking the others to take back the last move…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Playing with friends.&lt;/b&gt; On &quot;Settings&quot; make one or more players &quot;Network&quot;, then press &quot;Host game&quot; on &quot;Kuvek&quot;: the panel and the status line show the address, the port and the room code to give to your friends; a seat nobody has taken yet says &quot;waiting for a player&quot;. Press &quot;New game&quot; when the seats are taken, or earlier: an empty seat is then played by the computer of the level in the panel. &quot;Join game&quot; asks for the host&apos;s address (host:port), the room code and your name, and lists the games of the local network; your clicks are sent to the host, who plays them by the rules. &quot;Undo&quot; asks the others first. &quot;Stop hosting&quot; closes the game; &quot;Port&quot; and &quot;Announce&quot; on &quot;Kuvek&quot; choose the port and whether the game is announced on the local network.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Ctrl+G: &quot;Host game&quot;. Ctrl+J: &quot;Join game&quot;. A joiner whose window closed or crashed joins again with the same address and room code and gets its seat back.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSettingsTab</name>
    <message>
        <source>Computer settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer setings</source>
        <translation>Computer settings</translation>
    </message>
    <message>
        <source>Misc:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Field&apos;s dimensions:</source>
        <translation>Field size:</translation>
    </message>
    <message>
        <source>horz:</source>
        <translation>cols:</translation>
    </message>
    <message>
        <source>vert:</source>
        <translation>rows:</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>autorun</source>
        <translation>Autorun</translation>
    </message>
    <message>
        <source>default field</source>
        <translation>Default field</translation>
    </message>
    <message>
        <source>sounds</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Show last move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab change stops the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Apply&amp;&amp;Run</source>
        <translation>Apply &amp;&amp; play</translation>
    </message>
    <message>
        <source>Store settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>valid resize</source>
        <translation>Fit to screen</translation>
    </message>
    <message>
        <source>3 D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Qualityof 3D balls:</source>
        <translation>Quality of 3D balls:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stars on background</source>
        <translation>Stars in the background</translation>
    </message>
    <message>
        <source>Comets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Textures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mipmapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Human</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>lightened</source>
        <translation>Lightened</translation>
    </message>
    <message>
        <source>Level 1 looks at its own moves only: lightening leaves nothing out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
