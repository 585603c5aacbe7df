function start(key)
  makeSprite('dot', 'a', true)
  makeSprite('dot', 'b', false)
  tweenPos('a', 10, 20, 0.1, 'moved')
  tweenFadeOut('b', 0, 0.1, 'moved')
  tweenHudZoomIn(1.1, 0.1, 'moved')
  tweenCameraAngleOut(5, 0.1, 'moved')
  initBackgroundVideo('intro')
  setWindowPos(-100000, 5)
  resizeWindow(1, 1)
end
function moved(who) setActorAngle(45, who) destroySprite(who) end
function update(elapsed)
  for i = 0, 7 do setActorX(defaultStrum0X + i * 10, i) setActorAlpha(getActorAlpha(i) * 0.9, i) end
  setCamPosition(getCameraX() + 1, 0) setHudAngle(3) setHealth(1.5) setStrumlineY(60)
  camHudAngle = songPos / 100 cameraAngle = '12' showOnlyStrums = 'true'
  if getRenderedNotes() > 0 then setRenderedNotePos(1, 1, 0) end
  local ok = pcall(setRenderedNotePos, 0, 0, 5)
  print(getProperty('health'), getProperty('curSong'), {1, {2}}, nil)
end
function stepHit(step) setActorScaleXY(2, 0.5, 'a') setActorFlipX(step, 'b') playActorAnimation('dad', 'singLEFT') end
function beatHit(beat) changeDadCharacter('nobody') setActorVelocityX(100, 'a') end
function keyPressed(direction) print(direction) end
