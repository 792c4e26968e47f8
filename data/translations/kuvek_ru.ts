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
    <message>
        <source>The game was stopped.</source>
        <translation>Игра остановлена.</translation>
    </message>
</context>
<context>
    <name>ReplaceFile</name>
    <message>
        <source>not a file</source>
        <translation>не файл</translation>
    </message>
    <message>
        <source>no folder</source>
        <translation>нет папки</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>только чтение</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>диск полон</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>ошибка записи</translation>
    </message>
</context>
<context>
    <name>T3DTabs</name>
    <message>
        <source>New game</source>
        <translation>Новая игра</translation>
    </message>
    <message>
        <source>Stop the game</source>
        <translation>Остановить игру</translation>
    </message>
    <message>
        <source>Frames per sec:</source>
        <translation>Кадров/с:</translation>
    </message>
    <message>
        <source>Kuvek of players</source>
        <translation>Фишки игроков</translation>
    </message>
    <message>
        <source>borwn: </source>
        <translation>коричневого: </translation>
    </message>
    <message>
        <source>синего:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>зеленого:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пурпурного:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Вернуть ход</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <source>Select Game Type:</source>
        <translation>Выберите игру:</translation>
    </message>
</context>
<context>
    <name>T3DWords</name>
    <message>
        <source>Game over: %1</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation>Игра окончена: %1</translation>
    </message>
    <message>
        <source>High score, place %1</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation>Рекорд, место %1</translation>
    </message>
    <message>
        <source>Not in the table</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation>В таблицу не вошло</translation>
    </message>
    <message>
        <source>A draw</source>
        <extracomment>Drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation>Ничья</translation>
    </message>
    <message>
        <source>%1 wins</source>
        <extracomment>The player&apos;s name; drawn in the 3D scene&apos;s stroke font, which writes Russian in Latin letters.</extracomment>
        <translation>%1 побеждает</translation>
    </message>
</context>
<context>
    <name>TAnalysisMarks</name>
    <message>
        <source>better: %1</source>
        <translation>лучше: %1</translation>
    </message>
</context>
<context>
    <name>TAnalysisPanel</name>
    <message>
        <source>Analyse</source>
        <translation>Анализ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TAnalysisWindow</name>
    <message>
        <source>Analysis</source>
        <translation>Анализ партии</translation>
    </message>
</context>
<context>
    <name>TAppHost</name>
    <message>
        <source>Unknown exception</source>
        <translation>Неизвестное исключение</translation>
    </message>
</context>
<context>
    <name>TBoard2D</name>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>TFieldEditorTab</name>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Kuvek rules</source>
        <translation>Правила Kuvek</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kuvek.&lt;/b&gt; Up to four players take turns on a field of 2–11 by 2–9 cells. Move one of your chips to a free neighbouring cell to add a chip there, or to a free cell two steps away to jump there; every opposing chip next to the target turns into your colour. Who cannot move passes. The game ends when the field is full (most chips wins, a tie is a draw) or when only one player has chips left. It also ends as if the field were full when the same position with the same player to move comes round the third time.&lt;/p&gt;&lt;p&gt;On the board: click a chip of yours, then a target (silver: clone, grey: jump). With the keyboard: the arrow keys move the frame, Space or Enter clicks the framed cell, Escape drops the chip.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Lines.&lt;/b&gt; Balls of seven colours lie on a 9 × 9 board. Move a ball to any empty cell it can reach through empty cells, step by step across sides. Five or more balls of one colour in a row, a column or a diagonal vanish and score. A move that removes nothing brings three new balls, shown in advance. The game ends when the board cannot take them.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Blocks.&lt;/b&gt; Played like Lines, but a group of seven or more balls of one colour touching side by side vanishes instead of a line.&lt;/p&gt;&lt;p&gt;Ctrl+N: new game of the tab shown. Ctrl+Q: quit. F1: this help.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Kuvek.&lt;/b&gt; До четырёх игроков ходят по очереди на поле от 2 до 11 на 2–9 клеток. Передвиньте свою фишку на свободную соседнюю клетку, чтобы добавить там фишку, или на свободную клетку через одну, чтобы перепрыгнуть туда; все фишки противников рядом с целью становятся вашего цвета. Кто не может ходить, пропускает ход. Игра кончается, когда поле заполнено (побеждает тот, у кого больше фишек, при равенстве — ничья), или когда фишки остались только у одного игрока. Она кончается и тогда, когда одна и та же позиция с тем же игроком на ходу повторяется в третий раз: как если бы поле было заполнено.&lt;/p&gt;&lt;p&gt;На поле: щёлкните свою фишку, затем цель (серебристая: размножение, серая: прыжок). С клавиатуры: стрелки двигают рамку, пробел или Enter щёлкают клетку в рамке, Escape отпускает фишку.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Lines.&lt;/b&gt; Шары семи цветов лежат на поле 9 × 9. Передвиньте шар на любую пустую клетку, до которой он может дойти по пустым клеткам, шаг за шагом через стороны. Пять или больше шаров одного цвета в строке, столбце или по диагонали исчезают и приносят очки. Ход, который ничего не убрал, приносит три новых шара, показанных заранее. Игра кончается, когда на поле им нет места.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Blocks.&lt;/b&gt; Играется как Lines, но вместо линии исчезает группа из семи или больше шаров одного цвета, касающихся друг друга сторонами.&lt;/p&gt;&lt;p&gt;Ctrl+N: новая игра на открытой вкладке. Ctrl+Q: выход. F1: эта справка.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>The settings could not be stored in %1.</source>
        <translation>Не удалось сохранить настройки в %1.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Kuvek field editor</source>
        <translation>Редактор поля Kuvek</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The 3D tabs.&lt;/b&gt; The arrow stands over the cell under the mouse, that cell pulses, and a click acts on it; a click beside the board does nothing (&quot;Grid pointer&quot; on &quot;Settings&quot; takes the cell of an equal rectangle of the panel instead). Drag with the right button to turn the scene; Home or a double click of the right button turns it back. With &quot;Scrolling&quot; on, the scene follows the mouse and &quot;+&quot; and &quot;-&quot; bring it nearer or take it away. The keys, once the tab is shown: the arrows move the pulsing cell as you see the board (up goes away from you), Space or Enter clicks it, Escape puts down the chip or ball taken.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;3D-вкладки.&lt;/b&gt; Стрелка стоит над клеткой под мышью, эта клетка пульсирует, и щелчок действует на неё; щелчок рядом с доской ничего не делает («Указатель по сетке» на вкладке «Настройки» вместо этого берёт клетку из равных прямоугольников панели). Перетаскивание правой кнопкой поворачивает сцену; Home или двойной щелчок правой кнопкой возвращает её. Когда включена «Прокрутка», сцена следует за мышью, а «+» и «-» приближают и отдаляют её. Клавиши, когда вкладка открыта: стрелки двигают пульсирующую клетку так, как вы видите доску (вверх — от вас), пробел или Enter щёлкают по ней, Escape опускает взятую фишку или шар.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The marks.&lt;/b&gt; Flat board: a chip taken is raised, silver cells are clone targets, grey cells jump targets. 3D board: the chip taken rises with its cell, the free cells next to it rise high (clone) and those two steps away a little (jump). 3D Lines: the pulse is green where a click does something, yellow on another ball while one is taken, red where a click does nothing, blue once the game is over. &quot;Symbols&quot; on &quot;Settings&quot; puts each player&apos;s number on its chips and each ball colour&apos;s digit on its balls.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Отметки.&lt;/b&gt; Плоская доска: взятая фишка приподнята, серебристые клетки — цели клонирования, серые — цели прыжка. 3D-доска: взятая фишка поднимается со своей клеткой, свободные соседние клетки поднимаются высоко (клон), а клетки через одну — немного (прыжок). 3D Lines: пульсация зелёная там, где щелчок что-то делает, жёлтая на другом шаре, пока один взят, красная там, где щелчок ничего не делает, синяя после конца игры. «Символы» на вкладке «Настройки» ставят на фишки номер игрока, а на шары — цифру их цвета.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Scores.&lt;/b&gt; Lines: a move that removes n balls scores n × (n − 4), so 5 balls give 5, 6 give 12, 7 give 21. Blocks: a group of n balls scores n × (n − 6), so 7 give 7, 8 give 16. The 15 best scores of each game stand in its table; at the end the scene shows the final score and whether it entered.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Очки.&lt;/b&gt; Lines: ход, убирающий n шаров, даёт n × (n − 4) очков: 5 шаров — 5, 6 — 12, 7 — 21. Blocks: группа из n шаров даёт n × (n − 6): 7 — 7, 8 — 16. 15 лучших результатов каждой игры стоят в её таблице; в конце сцена показывает итоговый счёт и попал ли он в таблицу.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Эксперт</translation>
    </message>
    <message>
        <source>The kept Lines game could not be read; a new one begins.</source>
        <translation>Сохранённую игру Lines прочитать не удалось; начинается новая.</translation>
    </message>
    <message>
        <source>The kept board game could not be read; a new one begins.</source>
        <translation>Сохранённую партию прочитать не удалось; начинается новая.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Undo, redo and hints.&lt;/b&gt; On both board tabs Ctrl+Z or &quot;Undo&quot; takes moves back to the last position in which a human was to move (against computers: their replies and your own move); Ctrl+Y, Ctrl+Shift+Z or &quot;Redo&quot; plays them again until a new move is made. An undo after the end reopens the game and takes its win back from &quot;Matches won:&quot;. H or &quot;Hint&quot; shows the move the strongest computer level would play: its two cells framed in your colour on the flat board, pulsing on the 3D board, until your next click. The flat board frames the two cells of the last move in the mover&apos;s colour (&quot;Show last move&quot; on &quot;Settings&quot;).&lt;/p&gt;&lt;p&gt;On &quot;3D Lines&quot; Ctrl+Z or &quot;Undo&quot; takes the last move back (the same move then brings the same new balls; not once the game has ended), and H or &quot;Hint&quot; makes the cells of a suggested move pulse: one that removes balls now if there is one.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Kept games.&lt;/b&gt; A game in progress on the board and on &quot;3D Lines&quot; is kept when the window closes and is there again at the next start; &quot;New game&quot; starts afresh.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Отмена, возврат и подсказка.&lt;/b&gt; На обеих вкладках с доской Ctrl+Z или «Отменить» возвращает игру к последней позиции, в которой ходил человек (против компьютеров — их ответы и ваш собственный ход); Ctrl+Y, Ctrl+Shift+Z или «Вернуть ход» повторяет отменённые ходы, пока не сделан новый ход. Отмена после конца партии снова открывает её и снимает победу со счёта «Выиграно партий:». H или «Подсказка» показывает ход, который сделал бы компьютер сильнейшего уровня: две его клетки обведены вашим цветом на плоской доске и пульсируют на трёхмерной — до вашего следующего щелчка. Плоская доска обводит две клетки последнего хода цветом сходившего игрока («Показывать последний ход» на вкладке «Настройки»).&lt;/p&gt;&lt;p&gt;На вкладке «3D Lines» Ctrl+Z или «Отменить» отменяет последний ход (тот же ход затем приносит те же новые шары; после конца игры — нельзя), а H или «Подсказка» заставляет пульсировать клетки предложенного хода: того, что сразу убирает шары, если такой есть.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Сохранённые игры.&lt;/b&gt; Незаконченная партия на доске и игра на «3D Lines» сохраняются при закрытии окна и снова на месте при следующем запуске; «Новая игра» начинает заново.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>The game cannot be kept (%1).</source>
        <translation>Игру сохранить нельзя (%1).</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Tabs.&lt;/b&gt; A game on &quot;Kuvek&quot; or &quot;3D Kuvek&quot; pauses while another tab is shown (a computer&apos;s search is broken off) and goes on where it was when you come back to either board: the flat and the 3D board show the same game. With &quot;Tab change stops the game&quot; on &quot;Settings&quot; leaving a board tab stops the game instead. A stopped game (&quot;Stop game&quot;, or a tab change that stops) has ended: the status line says so, and it does not come back at the next start. &quot;APPLY&quot; with another field or other players ends a paused game too. With &quot;Symbols&quot; on, the flat board marks a clone target with a dot and a jump target with a ring, in the mover&apos;s colour.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Вкладки.&lt;/b&gt; Игра на «Kuvek» или «3D Kuvek» приостанавливается, пока открыта другая вкладка (поиск компьютера прерывается), и продолжается с того же места, когда вы возвращаетесь на любую из двух досок: плоская и 3D-доска показывают одну и ту же игру. Если на «Настройки» отмечено «Смена вкладки останавливает игру», уход с вкладки доски останавливает игру. Остановленная игра («Остановить игру» или смена вкладки, которая останавливает) окончена: строка состояния говорит об этом, и при следующем запуске игра не возвращается. «ПРИМЕНИТЬ» с другим полем или другими игроками тоже заканчивает приостановленную игру. С включёнными «Символы» плоская доска отмечает клетку клонирования точкой, а клетку прыжка — кольцом цвета ходящего игрока.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1X%2</source>
        <translation>Окно %1 × %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Analysis.&lt;/b&gt; &quot;Analyse&quot; lets the expert look at every position of the game on a thread of its own while the game goes on; &quot;Cancel&quot; keeps what it found. The chart shows each player&apos;s standing after every move in his colour, from nothing at the bottom to everything at the top: the expert&apos;s value as a share of the chips where it has one, the chip share elsewhere. A click on a point shows that position. A move that lost %1 or more against the expert&apos;s best is marked ?, %2 or more ??, with the expert&apos;s move beside it; in the position before it the flat board frames that move in black and white dashes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Анализ.&lt;/b&gt; «Анализ» даёт эксперту просмотреть каждую позицию партии в отдельном потоке, пока игра идёт дальше; «Отмена» сохраняет уже найденное. График показывает положение каждого игрока после каждого хода его цветом, от нуля внизу до всего поля вверху: оценку эксперта как долю фишек там, где она есть, и долю фишек в остальных местах. Щелчок по точке показывает эту позицию. Ход, потерявший %1 или больше против лучшего хода эксперта, отмечен ?, %2 или больше ??, и рядом стоит ход эксперта; в позиции перед ним плоская доска обводит этот ход чёрно-белым пунктиром.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Coordinates.&lt;/b&gt; Columns are named a to k from the left, rows 1 to 9; row 1 is the flat board&apos;s top row and the 3D board&apos;s bottom row, so that a cell has the same name on both. &quot;Coordinates&quot; on &quot;Settings&quot; writes the names along the two edges that meet at a1. A clone is written by its target (c3), a jump by its source and target (a1-c3), a pass as --; the status line names the last move so, beside what it says (Blue: a1-c3).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Координаты.&lt;/b&gt; Столбцы называются буквами от a до k слева направо, строки — числами от 1 до 9; строка 1 — верхняя на плоской доске и нижняя на трёхмерной, так что у клетки одно имя на обеих. «Координаты» на вкладке «Настройки» пишут имена вдоль двух краёв, сходящихся у a1. Клонирование записывается целевой клеткой (c3), прыжок — исходной и целевой (a1-c3), пропуск хода — как --; строка состояния называет так последний ход рядом с тем, что в ней написано (Blue: a1-c3).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Record: move %1 of %2 — Esc returns to the game</source>
        <translation>Запись: ход %1 из %2 — Esc возвращает к игре</translation>
    </message>
    <message>
        <source>Viewing move %1 of %2 — End returns to the game</source>
        <translation>Просмотр хода %1 из %2 — End возвращает к игре</translation>
    </message>
    <message>
        <source>Kuvek game records (*.kuvek);;All files (*)</source>
        <translation>Записи партий Kuvek (*.kuvek);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Сохранить партию</translation>
    </message>
    <message>
        <source>Open game</source>
        <translation>Открыть партию</translation>
    </message>
    <message>
        <source>There is no game to save.</source>
        <translation>Нет партии, которую можно сохранить.</translation>
    </message>
    <message>
        <source>This game starts from a position a record cannot hold.</source>
        <translation>Эта партия начинается с позиции, которую запись не может хранить.</translation>
    </message>
    <message>
        <source>The game could not be saved to %1 (%2).</source>
        <translation>Партию не удалось сохранить в %1 (%2).</translation>
    </message>
    <message>
        <source>The game was saved to %1.</source>
        <translation>Партия сохранена в %1.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Файл нельзя прочитать.</translation>
    </message>
    <message>
        <source>The file is too large for a record.</source>
        <translation>Файл слишком велик для записи партии.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>The record %1 cannot be opened.</source>
        <translation>Запись %1 открыть нельзя.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The move list.&lt;/b&gt; Beside the flat board the moves of the game stand numbered in the mover&apos;s colour: ◆ a clone (c3), ↷ a jump (a1-c3), +3 the chips it took; the current move is bold, moves an undo took back are grey. Click a move, or press Left, Right, Home or End on the list, to see the position after it; the game waits meanwhile, and a click on the board plays nothing. End or Escape returns to the game. &quot;Continue from here&quot; takes the later moves back as &quot;Undo&quot; does, where &quot;Undo&quot; could go.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Records.&lt;/b&gt; Ctrl+S saves the game as a text record, Ctrl+O opens one: its moves stand in the list and the flat board shows it move by move; Escape returns to the game in play, which waited. &quot;Continue from here&quot; plays the record on from that move as a new game on its field with its players; the next &quot;New game&quot; takes the settings&apos; field and players again. A record that cannot be read is refused with its line and the reason, and the game in play stays as it was.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Список ходов.&lt;/b&gt; Рядом с плоской доской стоят пронумерованные ходы партии цветом сходившего игрока: ◆ — размножение (c3), ↷ — прыжок (a1-c3), +3 — сколько фишек он перекрасил; текущий ход выделен жирным, ходы, снятые отменой, — серые. Щёлкните по ходу или нажмите на списке «влево», «вправо», Home или End, чтобы увидеть позицию после него; игра тем временем ждёт, а щелчок по доске ничего не делает. End или Escape возвращает к игре. «Продолжить отсюда» снимает последующие ходы так же, как «Отменить», — туда, куда дошла бы отмена.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Записи партий.&lt;/b&gt; Ctrl+S сохраняет партию как текстовую запись, Ctrl+O открывает запись: её ходы стоят в списке, а плоская доска показывает её ход за ходом; Escape возвращает к текущей партии, которая ждала. «Продолжить отсюда» продолжает запись с этого хода как новую партию на её поле с её игроками; следующая «Новая игра» снова берёт поле и игроков из настроек. Запись, которую нельзя прочитать, отвергается с номером строки и причиной, а текущая партия остаётся как была.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&quot;Analyse&quot; sits on the move list&apos;s bottom line beside &quot;Continue from here&quot; and looks at the game on view: the opened record, or the game in play. The chart opens in a window &quot;Analysis&quot; beside this one (where the screen has no room, in its lower right corner); closing it keeps the marks in the list.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Кнопка &quot;Анализ&quot; стоит в нижней строке списка ходов рядом с &quot;Продолжить отсюда&quot; и разбирает партию, которая на виду: открытую запись или идущую игру. График открывается в окне &quot;Анализ партии&quot; рядом с этим (если на экране нет места, то в его правом нижнем углу); если закрыть это окно, пометки в списке остаются.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Save game…</source>
        <translation>Сохранить партию…</translation>
    </message>
    <message>
        <source>Open game…</source>
        <translation>Открыть партию…</translation>
    </message>
</context>
<context>
    <name>THighScoreBoard</name>
    <message>
        <source>Your result is in highscores</source>
        <translation>Ваш результат в таблице рекордов</translation>
    </message>
    <message>
        <source>Your name:</source>
        <translation>Ваше имя:</translation>
    </message>
    <message>
        <source>The high scores could not be stored in %1.</source>
        <translation>Не удалось сохранить таблицу рекордов в %1.</translation>
    </message>
</context>
<context>
    <name>TJoinDialog</name>
    <message>
        <source>Join game</source>
        <translation>Войти в игру</translation>
    </message>
    <message>
        <source>host:port</source>
        <translation>адрес:порт</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Room code</source>
        <translation>Код комнаты</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ваше имя</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Присоединиться</translation>
    </message>
    <message>
        <source>Games on the local network:</source>
        <translation>Игры в локальной сети:</translation>
    </message>
    <message>
        <source>%1: %2 × %3, free seats: %4</source>
        <translation>%1: %2 × %3, свободных мест: %4</translation>
    </message>
</context>
<context>
    <name>TKuvekTab</name>
    <message>
        <source>New game</source>
        <translation>Новая игра</translation>
    </message>
    <message>
        <source>Начать новую игру</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop game</source>
        <translation>Остановить игру</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Вернуть ход</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <source>Kuvek of players</source>
        <translation>Фишки игроков</translation>
    </message>
    <message>
        <source>Matches won:</source>
        <translation>Выиграно партий:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>TMoveList</name>
    <message>
        <source>Continue from here</source>
        <translation>Продолжить отсюда</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
</context>
<context>
    <name>TNetPanel</name>
    <message>
        <source>Host game</source>
        <translation>Создать игру</translation>
    </message>
    <message>
        <source>Join game</source>
        <translation>Войти в игру</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Announce</source>
        <translation>Объявлять</translation>
    </message>
    <message>
        <source>Tell the computers of the local network about the game while seats are free</source>
        <translation>Сообщать компьютерам локальной сети об игре, пока есть свободные места</translation>
    </message>
    <message>
        <source>Network game</source>
        <translation>Сетевая игра</translation>
    </message>
    <message>
        <source>Empty seats: computer level</source>
        <translation>Пустые места: уровень компьютера</translation>
    </message>
    <message>
        <source>Stop hosting</source>
        <translation>Закрыть игру</translation>
    </message>
    <message>
        <source>Leave game</source>
        <translation>Покинуть игру</translation>
    </message>
</context>
<context>
    <name>TNetPlay</name>
    <message>
        <source>Undo</source>
        <translation>Отмена хода</translation>
    </message>
    <message>
        <source>%1 asks to take back the last move</source>
        <translation>%1 просит отменить последний ход</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>Отказать</translation>
    </message>
    <message>
        <source>Host game</source>
        <translation>Создать игру</translation>
    </message>
    <message>
        <source>The stored address to host on, %1, is not an address.</source>
        <translation>Сохранённый адрес для игры, %1, не является адресом.</translation>
    </message>
    <message>
        <source>Make at least one player &quot;Network&quot; on &quot;Settings&quot; to host a game.</source>
        <translation>Чтобы создать игру, сделайте хотя бы одного игрока &quot;Сеть&quot; на вкладке &quot;Settings&quot;.</translation>
    </message>
    <message>
        <source>Cannot host on port %1: %2</source>
        <translation>Не удаётся создать игру на порту %1: %2</translation>
    </message>
    <message>
        <source>The undo was refused.</source>
        <translation>В отмене хода отказано.</translation>
    </message>
    <message>
        <source>Address: %1
Room code: %2</source>
        <translation>Адрес: %1
Код комнаты: %2</translation>
    </message>
    <message>
        <source>Hosting on %1, room code %2</source>
        <translation>Игра открыта на %1, код комнаты %2</translation>
    </message>
    <message>
        <source>waiting for a player</source>
        <translation>ожидание игрока</translation>
    </message>
    <message>
        <source>%1 has left — waiting %2 s</source>
        <translation>%1 вышел — ожидание %2 с</translation>
    </message>
    <message>
        <source>computer, level %1</source>
        <translation>компьютер, уровень %1</translation>
    </message>
    <message>
        <source>Hosting stopped.</source>
        <translation>Игра закрыта.</translation>
    </message>
    <message>
        <source>Wrong room code.</source>
        <translation>Неверный код комнаты.</translation>
    </message>
    <message>
        <source>Too many wrong room codes from this address: try again in a minute.</source>
        <translation>Слишком много неверных кодов с этого адреса: попробуйте через минуту.</translation>
    </message>
    <message>
        <source>The game is full.</source>
        <translation>Все места в игре заняты.</translation>
    </message>
    <message>
        <source>The host runs Kuvek %1, you run %2</source>
        <translation>У создателя игры Kuvek %1, у вас %2</translation>
    </message>
    <message>
        <source>That host does not play Kuvek by the room code.</source>
        <translation>Этот компьютер не ведёт игру Kuvek с этим кодом комнаты.</translation>
    </message>
    <message>
        <source>Cannot reach the host: %1</source>
        <translation>Не удаётся связаться с создателем игры: %1</translation>
    </message>
    <message>
        <source>The host does not answer.</source>
        <translation>Создатель игры не отвечает.</translation>
    </message>
    <message>
        <source>Join game</source>
        <translation>Войти в игру</translation>
    </message>
    <message>
        <source>Host: %1
Your seat: %2</source>
        <translation>Игра: %1
Ваше место: %2</translation>
    </message>
    <message>
        <source>Joined as %1: waiting for the host to start.</source>
        <translation>Вы играете за %1: ожидание начала игры.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The host has left</source>
        <translation>Создатель игры вышел</translation>
    </message>
    <message>
        <source>Network game</source>
        <translation>Сетевая игра</translation>
    </message>
    <message>
        <source>The host has left. The game stays on the board as it was.</source>
        <translation>Создатель игры вышел. Партия остаётся на доске в том виде, в каком была.</translation>
    </message>
    <message>
        <source>Your move</source>
        <translation>Ваш ход</translation>
    </message>
    <message>
        <source>%1 to move</source>
        <translation>Ходит %1</translation>
    </message>
    <message>
        <source>The host refused that move.</source>
        <translation>Создатель игры отклонил этот ход.</translation>
    </message>
    <message>
        <source>%1 won</source>
        <translation>%1 победил</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Ничья</translation>
    </message>
    <message>
        <source>Joining %1…</source>
        <translation>Подключение к %1…</translation>
    </message>
    <message>
        <source>You left the network game.</source>
        <translation>Вы покинули сетевую игру.</translation>
    </message>
    <message>
        <source>Asking the others to take back the last move…</source>
        <translation>Спрашиваем остальных об отмене последнего хода…</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Playing with friends.&lt;/b&gt; On &quot;Settings&quot; make one or more players &quot;Network&quot;, then press &quot;Host game&quot; on &quot;Kuvek&quot;: the panel and the status line show the address, the port and the room code to give to your friends; a seat nobody has taken yet says &quot;waiting for a player&quot;. Press &quot;New game&quot; when the seats are taken, or earlier: an empty seat is then played by the computer of the level in the panel. &quot;Join game&quot; asks for the host&apos;s address (host:port), the room code and your name, and lists the games of the local network; your clicks are sent to the host, who plays them by the rules. &quot;Undo&quot; asks the others first. &quot;Stop hosting&quot; closes the game; &quot;Port&quot; and &quot;Announce&quot; on &quot;Kuvek&quot; choose the port and whether the game is announced on the local network.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Игра с друзьями.&lt;/b&gt; На вкладке &quot;Settings&quot; сделайте одного или нескольких игроков &quot;Сеть&quot;, затем нажмите &quot;Создать игру&quot; на вкладке &quot;Kuvek&quot;: панель и строка состояния покажут адрес, порт и код комнаты, которые нужно сообщить друзьям; незанятое место показывает &quot;ожидание игрока&quot;. Нажмите &quot;New game&quot;, когда места заняты, или раньше: пустое место тогда займёт компьютер уровня, выбранного на панели. &quot;Войти в игру&quot; спрашивает адрес создателя игры (адрес:порт), код комнаты и ваше имя и показывает игры локальной сети; ваши щелчки отправляются создателю игры, который выполняет их по правилам. &quot;Undo&quot; сначала спрашивает остальных. &quot;Закрыть игру&quot; закрывает игру; &quot;Порт&quot; и &quot;Объявлять&quot; на вкладке &quot;Kuvek&quot; выбирают порт и то, объявляется ли игра в локальной сети.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Ctrl+G: &quot;Host game&quot;. Ctrl+J: &quot;Join game&quot;. A joiner whose window closed or crashed joins again with the same address and room code and gets its seat back.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ctrl+G: «Создать игру». Ctrl+J: «Войти в игру». Игрок, чьё окно закрылось или упало, присоединяется снова с тем же адресом и кодом комнаты и получает своё место обратно.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>TSettingsTab</name>
    <message>
        <source>Computer settings</source>
        <translation>Настройки компьютера</translation>
    </message>
    <message>
        <source>Computer setings</source>
        <translation>Настройки компьютера</translation>
    </message>
    <message>
        <source>Misc:</source>
        <translation>Разное:</translation>
    </message>
    <message>
        <source>Field&apos;s dimensions:</source>
        <translation>Размеры поля:</translation>
    </message>
    <message>
        <source>horz:</source>
        <translation>шир.:</translation>
    </message>
    <message>
        <source>vert:</source>
        <translation>выс.:</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>задержка</translation>
    </message>
    <message>
        <source>autorun</source>
        <translation>автоигра</translation>
    </message>
    <message>
        <source>default field</source>
        <translation>всё поле</translation>
    </message>
    <message>
        <source>sounds</source>
        <translation>звуки</translation>
    </message>
    <message>
        <source>Show last move</source>
        <translation>Показывать последний ход</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Символы</translation>
    </message>
    <message>
        <source>Grid pointer</source>
        <translation>Указатель по сетке</translation>
    </message>
    <message>
        <source>Tab change stops the game</source>
        <translation>Смена вкладки останавливает игру</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>ОТМЕНИТЬ</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>ПРИМЕНИТЬ</translation>
    </message>
    <message>
        <source>Apply&amp;&amp;Run</source>
        <translation>Применить&amp;&amp;Начать</translation>
    </message>
    <message>
        <source>Store settings</source>
        <translation>Сохранить настройки</translation>
    </message>
    <message>
        <source>valid resize</source>
        <translation>подогнать размер</translation>
    </message>
    <message>
        <source>3 D</source>
        <translation>3D-графика</translation>
    </message>
    <message>
        <source>Qualityof 3D balls:</source>
        <translation>Качество 3D шаров:</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Stars on background</source>
        <translation>Звёзды на фоне</translation>
    </message>
    <message>
        <source>Comets</source>
        <translation>Кометы</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Текстуры</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>Mipmapping</source>
        <translation>Мипмаппинг</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>Человек</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Game level</source>
        <translation>Уровень игры</translation>
    </message>
    <message>
        <source>lightened</source>
        <translation>облегчённый</translation>
    </message>
    <message>
        <source>Level 1 looks at its own moves only: lightening leaves nothing out</source>
        <translation>Уровень 1 смотрит только на свои ходы: облегчать нечего</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Координаты</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
</context>
</TS>
