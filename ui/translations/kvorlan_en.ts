<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>kvorlan::AboutBox</name>
    <message>
        <source>О программе %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>исправна</source>
        <translation>sound</translation>
    </message>
    <message>
        <source>повреждена: %1</source>
        <translation>damaged: %1</translation>
    </message>
    <message>
        <source>Решатель и подсказчик ходов для головоломки с девятью фишками: все девять — в угол f6..h8.</source>
        <translation>Solver and move advisor for the nine-piece puzzle: all nine into the corner f6..h8.</translation>
    </message>
    <message>
        <source>Лицензия: %1.</source>
        <translation>Licence: %1.</translation>
    </message>
    <message>
        <source>База данных: «%1»</source>
        <translation>Database: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>не прочитана: %1</source>
        <translation>not read: %1</translation>
    </message>
    <message>
        <source>английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Язык: %1. Он выбирается в меню («Язык окна»), а до выбора — по LANGUAGE, LANG: русский для русского, английский для другого. На один запуск: kvorlan --lang en (английский) или kvorlan --lang ru (русский).</source>
        <translation>Language: %1. It is chosen in the menu (“Window language”), until then by LANGUAGE, LANG: Russian for Russian, English for any other. For one start: kvorlan --lang en (English) or kvorlan --lang ru (Russian).</translation>
    </message>
    <message>
        <source>файла нет; %1 рассчитает её</source>
        <translation>no file; %1 builds it</translation>
    </message>
    <message>
        <source>повреждена; расстояния не показываются</source>
        <translation>damaged; no distance is shown</translation>
    </message>
    <message>
        <source>не прочитана; %1 рассчитает её заново</source>
        <translation>not read; %1 builds it again</translation>
    </message>
</context>
<context>
    <name>kvorlan::BoardAccessible</name>
    <message>
        <source>поставить или снять фишку</source>
        <translation>put a piece on or take it off</translation>
    </message>
    <message>
        <source>%1: пусто</source>
        <translation>%1: empty</translation>
    </message>
    <message>
        <source>%1: фишка</source>
        <translation>%1: piece</translation>
    </message>
    <message>
        <source>%1: фишка, лучший %2</source>
        <translation>%1: piece, best %2</translation>
    </message>
    <message>
        <source>поля c3..h8; стрелки передвигают рамку, пробел ставит или снимает фишку</source>
        <translation>squares c3..h8; the arrow keys move the frame, Space puts a piece on or takes it off</translation>
    </message>
</context>
<context>
    <name>kvorlan::BoardWidget</name>
    <message>
        <source>Доска</source>
        <translation>Board</translation>
    </message>
</context>
<context>
    <name>kvorlan::CoachTexts</name>
    <message>
        <source>ход %1</source>
        <translation>move %1</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 потерял один ход</source>
        <translation>%1 lost one</translation>
    </message>
    <message>
        <source>%1 потеряли по одному ходу</source>
        <translation>%1 each lost one</translation>
    </message>
    <message>
        <source>%1 потерял два хода</source>
        <translation>%1 lost two</translation>
    </message>
    <message>
        <source>%1 потеряли по два хода</source>
        <translation>%1 each lost two</translation>
    </message>
    <message>
        <source>Лучший ход</source>
        <translation>Best move</translation>
    </message>
    <message>
        <source>Потерян один ход</source>
        <translation>One move lost</translation>
    </message>
    <message>
        <source>Потеряно два хода</source>
        <translation>Two moves lost</translation>
    </message>
    <message>
        <source>лучший</source>
        <translation>best</translation>
    </message>
    <message>
        <source>−1 ход</source>
        <translation>lost 1</translation>
    </message>
    <message>
        <source>−2 хода</source>
        <translation>lost 2</translation>
    </message>
    <message>
        <source>ходов: %1, оптимум: %2</source>
        <translation>moves: %1, optimum: %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message numerus="yes">
        <source>Решено: ходов %n, меньше не бывает</source>
        <translation>
            <numerusform>Solved in %n move, the fewest possible</numerusform>
            <numerusform>Solved in %n moves, the fewest possible</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Решено: ходов %n, а можно было %1: %2</source>
        <translation>
            <numerusform>Solved in %n move; %1 were possible: %2</numerusform>
            <numerusform>Solved in %n moves; %1 were possible: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>; подсказок: %1</source>
        <translation>; hints taken: %1</translation>
    </message>
    <message>
        <source>Игра — %1</source>
        <translation>Play — %1</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Игра: нажмите фишку, затем поле, куда ей идти (или перетащите её)</source>
        <translation>Play: press a piece, then the square it is to go to (or drag it there)</translation>
    </message>
    <message>
        <source>Правка: нажатие ставит или снимает фишку</source>
        <translation>Edit: a press puts a piece on a square or takes it off</translation>
    </message>
    <message>
        <source>На %1 нет фишки: нажмите сначала фишку, потом поле, куда ей идти</source>
        <translation>No piece on %1: press a piece first, then the square it is to go to</translation>
    </message>
    <message>
        <source>Фишка с %1 не попадёт на %2 одним ходом: ни шагом, ни прыжками</source>
        <translation>The piece on %1 cannot reach %2 in one move, neither by a step nor by jumps</translation>
    </message>
    <message>
        <source>Ход сыгран, но оценить его нельзя: нет базы данных, которой можно верить</source>
        <translation>Move played, but it cannot be judged: there is no database to trust</translation>
    </message>
    <message>
        <source>Подсказка: лучший ход делает фишка с %1</source>
        <translation>Hint: the best move is made by the piece on %1</translation>
    </message>
    <message>
        <source>Подсказка: лучший ход — %1 на %2</source>
        <translation>Hint: the best move is %1 to %2</translation>
    </message>
    <message>
        <source>Подсказки нет: у позиции нет оценённых ходов</source>
        <translation>No hint: the position has no judged moves</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Review of the line</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Было</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Стало</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Ходов: %1, оптимум: %2, потеряно: %3</source>
        <translation>Moves: %1, optimum: %2, lost: %3</translation>
    </message>
    <message>
        <source>Разбирать нечего: партия начинается с позиции, которую оценила база данных</source>
        <translation>Nothing to review: a line starts at a position the database has judged</translation>
    </message>
    <message numerus="yes">
        <source>%1 и ещё %n</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kvorlan::DatabaseTexts</name>
    <message>
        <source>В рабочей папке нет базы данных, но она есть в папке данных пользователя:
«%1».
Использовать её? (Нет: предложить рассчитать новую в рабочей папке.)</source>
        <translation>There is no database in the working directory, but there is one in the user&apos;s data folder:
&quot;%1&quot;.
Use it? (No: offer to build a new one in the working directory.)</translation>
    </message>
    <message>
        <source>В папке данных пользователя нет базы данных, но она есть в рабочей папке:
«%1».
Использовать её? (Нет: предложить рассчитать новую в папке данных.)</source>
        <translation>There is no database in the user&apos;s data folder, but there is one in the working directory:
&quot;%1&quot;.
Use it? (No: offer to build a new one in the data folder.)</translation>
    </message>
    <message>
        <source>В папке «%1» нельзя создать файл базы данных:
%2

Рассчитать базу данных в папке данных пользователя «%3»? Она будет найдена при каждом следующем запуске из меню.</source>
        <translation>The database file cannot be created in the folder &quot;%1&quot;:
%2

Build the database in the user&apos;s data folder &quot;%3&quot;? It will be found at every later start from the menu.</translation>
    </message>
    <message>
        <source>База данных повреждена</source>
        <translation>The database is damaged</translation>
    </message>
    <message>
        <source>размер %1 байт вместо %2</source>
        <translation>size %1 bytes instead of %2</translation>
    </message>
    <message>
        <source>расстояния у позиции %1 противоречат ходам игры</source>
        <translation>the distances around position %1 contradict the moves of the game</translation>
    </message>
    <message>
        <source>содержимое отличается от единственной верной таблицы расстояний</source>
        <translation>its contents differ from the one correct distance table</translation>
    </message>
    <message>
        <source>Нет базы данных (%1 — рассчитать)</source>
        <translation>No database (%1 builds it)</translation>
    </message>
    <message>
        <source>База данных уже рассчитана и исправна</source>
        <translation>The database is built and sound</translation>
    </message>
    <message>
        <source>Файл базы данных «%1» повреждён: расстояния у позиции %2 противоречат ходам игры.
Рассчитать базу данных заново? (Нет: расстояния не показываются, пока она не рассчитана заново.)</source>
        <translation>The database file &quot;%1&quot; is damaged: the distances around position %2 contradict the moves of the game.
Build the database again? (No: no distance is shown until it is built again.)</translation>
    </message>
    <message>
        <source>Рассчитанная заново база данных «%1» тоже повреждена: расстояния у позиции %2 противоречат ходам игры. Проверьте память и диск компьютера; расстояния не показываются.</source>
        <translation>The database &quot;%1&quot; built just now is damaged too: the distances around position %2 contradict the moves of the game. Check the computer&apos;s memory and disk; no distance is shown.</translation>
    </message>
    <message>
        <source>Файл базы данных «%1» повреждён: он отличается от единственной верной таблицы расстояний (не совпадает контрольная сумма).
Рассчитать базу данных заново? (Нет: расстояния не показываются, пока она не рассчитана заново.)</source>
        <translation>The database file &quot;%1&quot; is damaged: it differs from the one correct distance table (its checksum does not match).
Build the database again? (No: no distance is shown until it is built again.)</translation>
    </message>
    <message>
        <source>Рассчитанная заново база данных «%1» тоже отличается от единственной верной таблицы расстояний (не совпадает контрольная сумма). Проверьте память и диск компьютера; расстояния не показываются.</source>
        <translation>The database &quot;%1&quot; built just now differs from the one correct distance table too (its checksum does not match). Check the computer&apos;s memory and disk; no distance is shown.</translation>
    </message>
</context>
<context>
    <name>kvorlan::Dialogs</name>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>kvorlan::ErrorText</name>
    <message>
        <source>не удалось создать файл</source>
        <translation>cannot create the file</translation>
    </message>
    <message>
        <source>не удалось записать файл</source>
        <translation>cannot write the file</translation>
    </message>
    <message>
        <source>не удалось сбросить на диск файл</source>
        <translation>cannot flush to disk the file</translation>
    </message>
    <message>
        <source>не удалось задать права доступа к файлу</source>
        <translation>cannot set the permissions of the file</translation>
    </message>
    <message>
        <source>не удалось закрыть файл</source>
        <translation>cannot close the file</translation>
    </message>
    <message>
        <source>не удалось заменить файл</source>
        <translation>cannot replace the file</translation>
    </message>
    <message>
        <source>не удалось открыть файл базы данных</source>
        <translation>cannot open the database file</translation>
    </message>
    <message>
        <source>не удалось прочитать файл базы данных</source>
        <translation>cannot read the database file</translation>
    </message>
    <message>
        <source>не удалось отобразить в память файл базы данных</source>
        <translation>cannot map into memory the database file</translation>
    </message>
    <message>
        <source>на диске не осталось места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>слишком много уровней символических ссылок</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>ошибка при работе с файлом</source>
        <translation>an error with the file</translation>
    </message>
    <message>
        <source>%1 «%2»</source>
        <translation>%1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 «%2»: %3</source>
        <translation>%1 &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>именованный канал (FIFO)</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>символьное устройство</source>
        <translation>a character device</translation>
    </message>
    <message>
        <source>блочное устройство</source>
        <translation>a block device</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>особый файл</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>«%1» — это %2, а не файл базы данных</source>
        <translation>&quot;%1&quot; is %2, not a database file</translation>
    </message>
    <message>
        <source>недостаточно свободного места для «%1»: нужно %2 байт, доступно %3</source>
        <translation>not enough free space for &quot;%1&quot;: %2 bytes needed, %3 available</translation>
    </message>
    <message>
        <source>другой расчёт уже записывает «%1»; дождитесь его окончания</source>
        <translation>another build is writing &quot;%1&quot;; wait until it has finished</translation>
    </message>
    <message>
        <source>путь «%1» ведёт уже не в ту папку, что в начале расчёта: папку или ссылку на пути переместили или заменили</source>
        <translation>&quot;%1&quot; no longer leads to the folder it led to when the build started: a folder or a link on the way was moved or replaced</translation>
    </message>
    <message>
        <source>«%1» — ссылка /proc на открытый процессом объект, её расчёт не заменяет; укажите путь к самому файлу</source>
        <translation>&quot;%1&quot; is a link of /proc to something this process holds open, which a build does not replace; give the file&apos;s own path</translation>
    </message>
    <message>
        <source>символическая ссылка в никуда</source>
        <translation>a symbolic link to nothing</translation>
    </message>
    <message>
        <source>ограничение размера файлов (ulimit -f) в %1 байт не позволяет записать «%2»: нужно %3 байт</source>
        <translation>the file size limit (ulimit -f) of %1 bytes does not allow writing &quot;%2&quot;: %3 bytes needed</translation>
    </message>
    <message>
        <source>не удалось заблокировать файл</source>
        <translation>cannot lock the file</translation>
    </message>
    <message>
        <source>не удалось заглянуть в папку</source>
        <translation>cannot look into the folder</translation>
    </message>
    <message>
        <source>ресурс временно недоступен</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>не удалось запустить рабочий поток %1 из %2: %3; закройте другие программы или поднимите ограничения на число процессов и память (ulimit -u, ulimit -v)</source>
        <translation>cannot start worker thread %1 of %2: %3; close other programs or raise the limits on processes and memory (ulimit -u, ulimit -v)</translation>
    </message>
    <message>
        <source>символическая ссылка</source>
        <translation>a symbolic link</translation>
    </message>
    <message>
        <source>символическая ссылка «%1» принадлежит другому пользователю, %2, и лежит в общей папке «%3»: программа не переходит по ней</source>
        <translation>the symbolic link &quot;%1&quot; belongs to another user, %2, in the shared folder &quot;%3&quot;: it is not followed</translation>
    </message>
    <message>
        <source>файл блокировки «%1» для «%2» принадлежит другому пользователю, %3: его расчёт идёт или оставил блокировку; попросите владельца удалить её</source>
        <translation>the lock file &quot;%1&quot; of &quot;%2&quot; belongs to another user, %3: a build of theirs holds it or left it behind; ask its owner to remove it</translation>
    </message>
    <message>
        <source>«%1» принадлежит другому пользователю, %2, в папке «%3», где заменить файл может только его владелец; попросите владельца удалить его</source>
        <translation>&quot;%1&quot; belongs to another user, %2, in the folder &quot;%3&quot;, where only its owner may replace it; ask its owner to remove it</translation>
    </message>
    <message>
        <source>место файла блокировки «%1» для «%2» занято: там %3; освободите его</source>
        <translation>the place of the lock file &quot;%1&quot; of &quot;%2&quot; is taken by %3; clear it</translation>
    </message>
    <message>
        <source>место файла блокировки «%1» для «%2» занято: там %3 пользователя %4; попросите владельца освободить его</source>
        <translation>the place of the lock file &quot;%1&quot; of &quot;%2&quot; is taken by %3 of %4; ask its owner to clear it</translation>
    </message>
</context>
<context>
    <name>kvorlan::ExerciseTexts</name>
    <message>
        <source>следующая ошибка — %1 (на повторении: %2)</source>
        <translation>next mistake: %1 (due: %2)</translation>
    </message>
    <message>
        <source>больше ошибок на повторении нет</source>
        <translation>no more mistakes due</translation>
    </message>
    <message>
        <source>Ошибок на повторении: %1 (%2)</source>
        <translation>Mistakes due: %1 (%2)</translation>
    </message>
    <message>
        <source>Повторение ошибки: найдите ход, который приближает к цели (на повторении: %1)</source>
        <translation>A mistake again: find a move that brings the goal nearer (due: %1)</translation>
    </message>
    <message>
        <source>Верно: %1 приближает к цели; снова через %2 дн.; %3</source>
        <translation>Right: %1 brings the goal nearer; again in %2 d.; %3</translation>
    </message>
    <message>
        <source>Неверно: %1 не приближает к цели; лучший ход — %2 (обведён); снова через %3 дн.; %4</source>
        <translation>Wrong: %1 does not bring the goal nearer; a best move is %2 (outlined); again in %3 d.; %4</translation>
    </message>
    <message>
        <source>Ход сделан с подсказкой и не засчитан: ошибка остаётся на повторении</source>
        <translation>The move was made with help and does not count: the mistake stays due</translation>
    </message>
    <message>
        <source>Ошибок на повторении нет: их дают ходы, которые проиграли в партии</source>
        <translation>No mistakes to drill: they come from moves that lost in a game</translation>
    </message>
    <message>
        <source>Ошибок на повторении сейчас нет; ближайшая — %1</source>
        <translation>No mistake is due now; the next one on %1</translation>
    </message>
</context>
<context>
    <name>kvorlan::JournalTexts</name>
    <message>
        <source>Журнал партий не ведётся</source>
        <translation>No game journal is kept</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>его записала более новая версия программы</source>
        <translation>a newer version of the program wrote it</translation>
    </message>
    <message>
        <source>это база данных другой программы</source>
        <translation>it is another program&apos;s database</translation>
    </message>
    <message>
        <source>файл принадлежит другому пользователю</source>
        <translation>the file belongs to another user</translation>
    </message>
    <message>
        <source>на его месте символическая ссылка</source>
        <translation>a symbolic link stands in its place</translation>
    </message>
    <message>
        <source>на его месте не обычный файл</source>
        <translation>something other than a regular file stands in its place</translation>
    </message>
    <message>
        <source>его не удаётся прочитать или записать</source>
        <translation>it cannot be read or written</translation>
    </message>
    <message>
        <source>Журнал партий %1 не открыт: %2; партии не записываются, файл оставлен как есть</source>
        <translation>The game journal %1 is not open: %2; games are not recorded, the file is left as it is</translation>
    </message>
    <message>
        <source>Эта позиция уже была: партий %1, ни одна не решена</source>
        <translation>This start came before: %1 games, none solved</translation>
    </message>
    <message>
        <source>Ваш лучший результат: ходов %1, потеряно %2</source>
        <translation>Your best: %1 moves, %2 lost</translation>
    </message>
    <message>
        <source>; решена без ошибок</source>
        <translation>; solved perfectly</translation>
    </message>
    <message>
        <source>Журнал партий не записан: %1; до конца сеанса партии не записываются</source>
        <translation>The journal of games could not be written: %1; no games are recorded for the rest of this session</translation>
    </message>
</context>
<context>
    <name>kvorlan::PanelTexts</name>
    <message numerus="yes">
        <source>взято назад ходов: %n, они потеряли: %1</source>
        <translation>
            <numerusform>%n taken back: it lost %1</numerusform>
            <numerusform>%n taken back: they lost %1</numerusform>
        </translation>
    </message>
    <message>
        <source>подсказок: %1</source>
        <translation>hints: %1</translation>
    </message>
    <message>
        <source>показано ходов: %1</source>
        <translation>moves shown: %1</translation>
    </message>
    <message>
        <source>%1. %2 %3</source>
        <translation>%1. %2 %3</translation>
    </message>
    <message>
        <source>(взят назад) %1 %2</source>
        <translation>(taken back) %1 %2</translation>
    </message>
    <message>
        <source>, показан</source>
        <translation>, shown</translation>
    </message>
    <message>
        <source>; лучше %1</source>
        <translation>; better %1</translation>
    </message>
    <message>
        <source>ходов: %1, оптимум: %2</source>
        <translation>moves: %1, optimum: %2</translation>
    </message>
    <message>
        <source>потеряно: %1</source>
        <translation>lost: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Решено: ходов %1, оптимум %2</source>
        <translation>Solved: %1 moves, optimum %2</translation>
    </message>
    <message>
        <source>ни один ход не потерян</source>
        <translation>no move lost</translation>
    </message>
    <message>
        <source>потеряли: %1</source>
        <translation>lost: %1</translation>
    </message>
    <message>
        <source>без помощи</source>
        <translation>solved unaided</translation>
    </message>
    <message>
        <source>Тренер</source>
        <translation>Coach</translation>
    </message>
    <message>
        <source>Ходы партии</source>
        <translation>Moves of the line</translation>
    </message>
    <message>
        <source>Заново</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
</context>
<context>
    <name>kvorlan::PositionClipboard</name>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 в %2 — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и горизонтали 3–8, например c3d3e3</source>
        <translation>%1 in %2 is not a square: squares are written in plain letters and digits, files c-h and ranks 3-8, as in c3d3e3</translation>
    </message>
    <message>
        <source>Позиции нет: назовите девять полей (например, f6g6h6f7g7h7f8g8h8) или --index N</source>
        <translation>no position given: name nine squares (for example f6g6h6f7g7h7f8g8h8) or use --index N</translation>
    </message>
    <message>
        <source>%1 — не список полей: каждое поле — вертикаль c–h и горизонталь 3–8, например c3d3e3</source>
        <translation>%1 is not a list of squares: each square is a file c-h and a rank 3-8, as in c3d3e3</translation>
    </message>
    <message>
        <source>%1 в %2 — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)</source>
        <translation>%1 in %2 is not a square: the board runs from c3 to h8 (files c-h, ranks 3-8)</translation>
    </message>
    <message>
        <source>%1 — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)</source>
        <translation>%1 is not a square: the board runs from c3 to h8 (files c-h, ranks 3-8)</translation>
    </message>
    <message>
        <source>Поле %1 названо дважды: в позиции девять разных полей</source>
        <translation>square %1 is given twice: a position has nine different squares</translation>
    </message>
    <message>
        <source>В позиции девять фишек, а названо полей: %1 (%2)</source>
        <translation>a position has nine pieces, but the number of squares given is %1 (%2)</translation>
    </message>
    <message>
        <source>--index: %1 — не десятичный номер позиции 0..%2</source>
        <translation>--index: %1 is not a decimal index 0..%2</translation>
    </message>
    <message>
        <source>--index: %1 вне диапазона: позиции пронумерованы от 0 до %2</source>
        <translation>--index: %1 is out of range: the index runs from 0 to %2</translation>
    </message>
    <message>
        <source>Текст из буфера обмена — не позиция.
%1</source>
        <translation>The text on the clipboard is no position.
%1</translation>
    </message>
    <message>
        <source>Текст в буфере обмена слишком длинный: партия — не больше 10 000 ходов и 1 МБ текста; ничего не изменено</source>
        <translation>The text on the clipboard is too long: a line is at most 10,000 moves and 1 MB of text; nothing was changed</translation>
    </message>
    <message>
        <source>Нечего копировать: %1</source>
        <translation>Nothing to copy: %1</translation>
    </message>
    <message>
        <source>Ход %1: %2 — не ход: ход пишется двумя полями подряд, например e3f4</source>
        <translation>Move %1: %2 is not a move: a move is written as two squares together, for example e3f4</translation>
    </message>
    <message>
        <source>Ход %1, %2, невозможен: на %3 нет фишки</source>
        <translation>Move %1, %2, cannot be played: there is no piece on %3</translation>
    </message>
    <message>
        <source>Ход %1, %2, невозможен: поле %3 занято</source>
        <translation>Move %1, %2, cannot be played: %3 is taken</translation>
    </message>
    <message>
        <source>Ход %1, %2, невозможен: фишке с %3 не попасть на %4 одним ходом</source>
        <translation>Move %1, %2, cannot be played: the piece on %3 cannot reach %4 in one move</translation>
    </message>
</context>
<context>
    <name>kvorlan::PracticeDialog</name>
    <message>
        <source>Упражнение</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Позиция на расстоянии (ходов до цели):</source>
        <translation>A position at the distance (moves to the goal):</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Расстояние — целое число от %1 до %2</source>
        <translation>The distance is a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>В базе данных нет позиций на расстоянии %1</source>
        <translation>The database holds no position at distance %1</translation>
    </message>
    <message>
        <source>Упражнения ещё не было: Ctrl+N — начать</source>
        <translation>No practice yet: Ctrl+N starts one</translation>
    </message>
</context>
<context>
    <name>kvorlan::ProgressTexts</name>
    <message>
        <source>Успехи</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Игр пока нет. Сыграйте партию из начальной позиции, и здесь появятся её итоги.</source>
        <translation>No games yet. Play a game from a start position and its figures will appear here.</translation>
    </message>
    <message>
        <source>Таблица расстояний не загружена: распределение позиций неизвестно.</source>
        <translation>The distance table is not loaded: how the positions are spread over the distances is not known.</translation>
    </message>
    <message>
        <source>Игры</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>По расстоянию</source>
        <translation>By distance</translation>
    </message>
    <message>
        <source>Головоломка</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Итоги дневника</source>
        <translation>Journal totals</translation>
    </message>
    <message>
        <source>Игры по порядку: потерянные ходы и доля лучших ходов</source>
        <translation>Games in order: moves lost and share of best moves</translation>
    </message>
    <message>
        <source>потеряно ходов</source>
        <translation>moves lost</translation>
    </message>
    <message>
        <source>доля лучших ходов</source>
        <translation>share of best moves</translation>
    </message>
    <message>
        <source>Игры по расстоянию начальной позиции</source>
        <translation>Games by the start position&apos;s distance</translation>
    </message>
    <message>
        <source>Позиций на каждом расстоянии от цели</source>
        <translation>Positions at each distance from the goal</translation>
    </message>
    <message>
        <source>позиций</source>
        <translation>positions</translation>
    </message>
    <message>
        <source>игр</source>
        <translation>games</translation>
    </message>
    <message>
        <source>решено без помощи</source>
        <translation>solved unaided</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Начата</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Расстояние</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Ходов</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Потеряно</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Лучших ходов</source>
        <translation>Best moves</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Игр</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Решено без помощи</source>
        <translation>Solved unaided</translation>
    </message>
    <message>
        <source>Потеряно в среднем</source>
        <translation>Average lost</translation>
    </message>
    <message>
        <source>Позиций</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>решена без помощи</source>
        <translation>solved unaided</translation>
    </message>
    <message>
        <source>решена с помощью</source>
        <translation>solved with help</translation>
    </message>
    <message>
        <source>не решена</source>
        <translation>not solved</translation>
    </message>
    <message>
        <source>Игр:</source>
        <translation>Games:</translation>
    </message>
    <message>
        <source>Решено:</source>
        <translation>Solved:</translation>
    </message>
    <message>
        <source>Решено без помощи:</source>
        <translation>Solved unaided:</translation>
    </message>
    <message>
        <source>Решено безупречно:</source>
        <translation>Solved perfectly:</translation>
    </message>
    <message>
        <source>Ходов сделано:</source>
        <translation>Moves made:</translation>
    </message>
    <message>
        <source>Ходов потеряно:</source>
        <translation>Moves lost:</translation>
    </message>
    <message>
        <source>Доля лучших ходов:</source>
        <translation>Share of best moves:</translation>
    </message>
    <message>
        <source>Ходов взято назад:</source>
        <translation>Moves taken back:</translation>
    </message>
    <message>
        <source>Подсказок:</source>
        <translation>Hints:</translation>
    </message>
    <message>
        <source>Ходов показано:</source>
        <translation>Moves shown:</translation>
    </message>
    <message>
        <source>Первая игра:</source>
        <translation>First game:</translation>
    </message>
    <message>
        <source>Последняя игра:</source>
        <translation>Last game:</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>kvorlan::ReviewDialog</name>
    <message>
        <source>Копировать партию</source>
        <translation>Copy the line</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kvorlan::Shortcuts</name>
    <message>
        <source>о программе: версия, база данных, клавиши</source>
        <translation>about the program: version, database, keys</translation>
    </message>
    <message>
        <source>выйти (во время расчёта базы данных — прервать его)</source>
        <translation>quit (while the database is being built: stop the build)</translation>
    </message>
    <message>
        <source>закрыть сообщение; на вопрос — ответить «No»</source>
        <translation>close a message; answer &quot;No&quot; to a question</translation>
    </message>
    <message>
        <source>перейти от доски к таблице ходов и обратно</source>
        <translation>go from the board to the move table and back</translation>
    </message>
    <message>
        <source>на доске: передвинуть рамку на соседнее поле</source>
        <translation>on the board: move the frame to the next square</translation>
    </message>
    <message>
        <source>сыграть лучший ход (первую строку таблицы); раз за разом — до цели</source>
        <translation>play the best move (the first row of the table); again and again, to the goal</translation>
    </message>
    <message>
        <source>в таблице: сыграть выбранный ход, как двойным щелчком по строке</source>
        <translation>in the table: play the selected move, as a double click on its row does</translation>
    </message>
    <message>
        <source>на шаг назад: прежняя позиция со всем, что было показано</source>
        <translation>one step back: the position before, with all that was shown for it</translation>
    </message>
    <message>
        <source>на шаг вперёд</source>
        <translation>one step forward</translation>
    </message>
    <message>
        <source>на шаг вперёд, как Ctrl+Shift+Z</source>
        <translation>one step forward, as Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>копировать позицию: девять полей, как их пишет kvorlan-cli</source>
        <translation>copy the position: its nine squares as kvorlan-cli writes them</translation>
    </message>
    <message>
        <source>упражнение: случайная позиция на заданном расстоянии 1..15</source>
        <translation>practice: a random position at a chosen distance 1..15</translation>
    </message>
    <message>
        <source>скрыть или показать подсказки (таблицу и числа на фишках; расстояние остаётся в заголовке)</source>
        <translation>hide or show the advice (the table and the numbers on the pieces; the caption keeps the distance)</translation>
    </message>
    <message>
        <source>рассчитать базу данных без перезапуска</source>
        <translation>build the database without restarting</translation>
    </message>
    <message>
        <source>прогресс: партии из журнала и их итоги</source>
        <translation>progress: the journal&apos;s games and their figures</translation>
    </message>
    <message>
        <source>упражнение заново: та же начальная позиция</source>
        <translation>practice again: the same start</translation>
    </message>
    <message>
        <source>следующее упражнение: новая случайная позиция на том же расстоянии</source>
        <translation>next practice: a new random position at the same distance</translation>
    </message>
    <message>
        <source>вставить позицию из текста, как её принимает kvorlan-cli; партию — повторить ход за ходом</source>
        <translation>paste a position from text, as kvorlan-cli takes it; a line is replayed move by move</translation>
    </message>
    <message>
        <source>на доске: поставить или снять фишку в рамке, как щелчком; в игре — выбрать фишку, затем поле, куда ей идти</source>
        <translation>on the board: put a piece on the framed square or take it off, as a click does; in play mode pick a piece, then the square it is to go to</translation>
    </message>
    <message>
        <source>игра или правка: доска делает ходы (фишка, затем поле) или ставит и снимает фишки; в игре каждый ход оценивается</source>
        <translation>play or edit: the board makes moves (a piece, then a square) or puts and takes pieces; in play every move is judged</translation>
    </message>
    <message>
        <source>подсказка: фишка лучшего хода, второе нажатие — и её поле; подсказки считаются</source>
        <translation>hint: the piece of the best move, a second press its square too; hints are counted</translation>
    </message>
    <message>
        <source>разбор партии: каждый ход, расстояние до и после, оценка; Ctrl+Z и Ctrl+Y идут по ходам</source>
        <translation>review the line: each move, the distance before and after, the verdict; Ctrl+Z and Ctrl+Y step through it</translation>
    </message>
    <message>
        <source>копировать партию: начальная позиция и ходы, как их читает kvorlan-cli review; Ctrl+V такого текста повторяет её</source>
        <translation>copy the line: the start position and the moves, as kvorlan-cli review reads them; Ctrl+V of such a text replays it</translation>
    </message>
    <message>
        <source>повторение ошибок, срок которых подошёл</source>
        <translation>drill the mistakes that are due again</translation>
    </message>
</context>
<context>
    <name>kvorlan::Texts</name>
    <message>
        <source>Число фишек не равно 9</source>
        <translation>The number of pieces is not 9</translation>
    </message>
    <message>
        <source>Фишки уже в целевом углу f6–h8: ход не нужен</source>
        <translation>The pieces are in the goal corner f6–h8 already: no move is needed</translation>
    </message>
    <message>
        <source>Расчитать базу данных?</source>
        <translation>Build the database?</translation>
    </message>
    <message>
        <source>Ошибка при запуске программы:
%1</source>
        <translation>The program failed to start:
%1</translation>
    </message>
    <message>
        <source>База данных не рассчитана:
%1</source>
        <translation>The database was not built:
%1</translation>
    </message>
    <message>
        <source>Создание базы (%1): %2%   %3</source>
        <translation>Building the database (%1): %2%   %3</translation>
    </message>
    <message>
        <source>Не удалось рассчитать базу данных:
%1

Проверьте, что в папке «%2» можно создать файл и на диске хватает места, и рассчитайте её снова клавишей %3. До тех пор расстояния не показываются.</source>
        <translation>The database could not be built:
%1

Check that a file can be created in the folder &quot;%2&quot; and that the disk has enough space, and build it again with %3. Until then no distance is shown.</translation>
    </message>
    <message>
        <source>Не хватило памяти для расчёта базы данных. Закройте другие программы и рассчитайте её снова клавишей %1. До тех пор расстояния не показываются.</source>
        <translation>There was not enough memory to build the database. Close other programs and build it again with %1. Until then no distance is shown.</translation>
    </message>
    <message>
        <source>Не удалось прочитать базу данных:
%1

Расстояния не показываются, пока клавиша %2 не рассчитает базу данных заново.</source>
        <translation>The database could not be read:
%1

No distance is shown until %2 builds the database again.</translation>
    </message>
    <message>
        <source>Не хватило памяти, чтобы загрузить базу данных. Закройте другие программы и запустите программу снова. До тех пор расстояния не показываются.</source>
        <translation>There was not enough memory to load the database. Close other programs and start the program again. Until then no distance is shown.</translation>
    </message>
    <message>
        <source>Файл базы данных «%1» неполон или повреждён: его размер %2 байт вместо %3.
Рассчитать базу данных заново? (Нет: расстояния не показываются, пока она не рассчитана заново.)</source>
        <translation>The database file &quot;%1&quot; is incomplete or damaged: its size is %2 bytes instead of %3.
Build the database again? (No: no distance is shown until it is built again.)</translation>
    </message>
    <message>
        <source>Язык окна со следующего запуска: %1</source>
        <translation>The window&apos;s language from the next start: %1</translation>
    </message>
    <message>
        <source>Язык окна</source>
        <translation>Window language</translation>
    </message>
</context>
<context>
    <name>kvorlan::WindowAccessible</name>
    <message>
        <source>ход</source>
        <translation>move</translation>
    </message>
    <message>
        <source>всего</source>
        <translation>total</translation>
    </message>
    <message>
        <source>позиций</source>
        <translation>positions</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>Ходы</source>
        <translation>Moves</translation>
    </message>
</context>
</TS>
