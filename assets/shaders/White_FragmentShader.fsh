// Turns the tint around: the darker the sprite's colour, the whiter the picture. Untinted, it looks as it always does.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D u_texture;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = texel * v_color + vec4((v_color.a - v_color.rgb) * texel.a, 0.0);
}
