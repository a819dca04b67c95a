-- The sprite scene of bench_sprite_scene, for comparison: 10,000 sprites of
-- 32 x 32 moved every frame and drawn into a canvas that is then drawn to the
-- screen (the runner's application surface), one pixel read back per frame
-- so the software rasteriser has finished before the next frame.
-- Prints the mean frame time of the measured frames in milliseconds.
local W, H, SPRITE = 1024, 768, 32
local COUNT = tonumber(os.getenv("SCENE_INSTANCES") or "10000")
local WARMUP, FRAMES = 20, tonumber(os.getenv("SCENE_FRAMES") or "200")

function love.run()
  local data = love.image.newImageData(SPRITE, SPRITE)
  data:mapPixel(function(x, y)
    if x < 3 or y < 3 or x >= SPRITE - 3 or y >= SPRITE - 3 then return 1, 0.75, 0.25, 1 end
    return 0.25, 0.5, 1, 0.5
  end)
  local image = love.graphics.newImage(data)
  local canvas = love.graphics.newCanvas(W, H)
  local xs, ys, dx, dy = {}, {}, {}, {}
  for i = 0, COUNT - 1 do
    local id = 100001 + i
    xs[i], ys[i] = (i * 37) % W, (i * 53) % H
    dx[i], dy[i] = 1 + id % 3, 1 + id % 2
  end
  local half = SPRITE / 2
  local start
  for frame = 1, WARMUP + FRAMES do
    if frame == WARMUP + 1 then start = love.timer.getTime() end
    love.event.pump()
    for i = 0, COUNT - 1 do
      local x = xs[i] + dx[i]
      if x >= W then x = x - W end
      xs[i] = x
      local y = ys[i] + dy[i]
      if y >= H then y = y - H end
      ys[i] = y
    end
    love.graphics.setCanvas(canvas)
    love.graphics.clear(0x20 / 255, 0x20 / 255, 0x20 / 255, 1)
    for i = 0, COUNT - 1 do love.graphics.draw(image, xs[i] - half, ys[i] - half) end
    love.graphics.setCanvas()
    love.graphics.draw(canvas, 0, 0)
    canvas:newImageData(1, 1, 0, 0, 1, 1)
    love.graphics.present()
  end
  print(string.format("love sprite scene: %.2f ms per frame (%d frames)",
                      (love.timer.getTime() - start) * 1000 / FRAMES, FRAMES))
  return function() return 0 end
end
